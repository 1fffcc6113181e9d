#include "documents/TSeitenAnsichtGUI.h"

#include "platform/richtext/Seitenvorschau.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TSeitenAnsichtGUI::TSeitenAnsichtGUI(QWidget* eltern)
    : QDialog(eltern), m_vorschau(new Seitenvorschau(this))
{
    setWindowTitle(QStringLiteral("Seitenvoransicht"));
    auto* zurueck = new QPushButton(QStringLiteral("Zurück"), this);
    zurueck->setObjectName(QStringLiteral("Zurueck"));
    auto* leiste = new QHBoxLayout;
    leiste->addStretch();
    leiste->addWidget(zurueck);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(m_vorschau, 1);
    aufbau->addLayout(leiste);
    // Return in the zoom box applies the zoom; it must not also press a
    // button of the window (saving a PDF, closing).
    for (QPushButton* knopf : findChildren<QPushButton*>())
        knopf->setAutoDefault(false);
    resize(820, 960);
    connect(zurueck, &QPushButton::clicked, this, &QDialog::reject);
}

void TSeitenAnsichtGUI::zeige(const QTextDocument& dokument, const Seitenformat& seite, const QString& auftrag,
                              const QString& seitenzahlen)
{
    m_vorschau->setzeAuftrag(auftrag);
    m_vorschau->zeige(dokument, seite, seitenzahlen);
}
