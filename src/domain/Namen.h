#pragma once
// A person's or a company's name as the lists, reports and letters show it:
// the two name lines of a developer or buyer joined by one blank. An empty
// second line leaves no blank behind ("Öztürk Bau", not "Öztürk Bau ").

#include <QString>

QString VollerName(const QString& name1, const QString& name2);
