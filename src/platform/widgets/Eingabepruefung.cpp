#include "platform/widgets/Eingabepruefung.h"

#include "platform/core/Datum.h"
#include "platform/core/Zahlen.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <cmath>

namespace {

void verweigere(QLineEdit* feld, const QString& text)
{
    FlashFieldMessage(feld, text);
    feld->setFocus();
}

bool pruefeGanzzahl(QLineEdit* feld, bool formatieren, double grenze)
{
    if (feld->text().isEmpty())
        return false;
    const auto zahl = zahlen::leseGanzzahl(feld->text());
    if (!zahl) {
        verweigere(feld, QStringLiteral("Ungült.Format"));
        return false;
    }
    if (double(*zahl) > grenze) {
        verweigere(feld, QStringLiteral("Wert zu groß"));
        return false;
    }
    if (!formatieren)
        return false;
    feld->setText(zahlen::alsGanzzahl(double(*zahl)));
    return true;
}

}  // namespace

bool CheckMoneyEntry(QLineEdit* feld, double grenze)
{
    if (feld->text().isEmpty())
        return false;
    const auto zahl = zahlen::leseZahl(feld->text());
    if (!zahl) {
        verweigere(feld, QStringLiteral("Ungült.Format"));
        return false;
    }
    if (*zahl >= grenze) {
        verweigere(feld, QStringLiteral("Wert zu groß"));
        return false;
    }
    feld->setText(zahlen::alsGeld(*zahl));
    return true;
}

bool CheckWholeNumberEntry(QLineEdit* feld, bool formatieren, double grenze)
{
    return pruefeGanzzahl(feld, formatieren, grenze);
}

bool CheckWholeNumberEntry(QComboBox* feld, bool formatieren, double grenze)
{
    if (!feld->lineEdit())
        return false;
    return pruefeGanzzahl(feld->lineEdit(), formatieren, grenze);
}

bool CheckDateEntry(QLineEdit* feld)
{
    if (feld->text().isEmpty())
        return false;
    const auto tag = datum::lese(feld->text());
    if (!tag) {
        verweigere(feld, QStringLiteral("ung.Eingabe"));
        return false;
    }
    feld->setText(datum::alsText(*tag));
    return true;
}

void FlashFieldMessage(QLineEdit* feld, const QString& text)
{
    QPointer<QLineEdit> f(feld);
    const QString alterText = feld->text();
    const QPalette alteFarben = feld->palette();
    const int alteLaenge = feld->maxLength();
    feld->setMaxLength(32767);
    QPalette rot = alteFarben;
    rot.setColor(QPalette::Base, Qt::red);
    rot.setColor(QPalette::Text, Qt::white);
    feld->setPalette(rot);
    feld->setText(text);

    QEventLoop warten;
    QTimer::singleShot(1000, &warten, &QEventLoop::quit);
    warten.exec(QEventLoop::ExcludeUserInputEvents);

    if (!f)
        return;  // the window closed meanwhile
    f->setText(alterText);
    f->setPalette(alteFarben);
    f->setMaxLength(alteLaenge);
}

void OpenMailTo(const QString& adresse)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(adresse.trimmed());
    QDesktopServices::openUrl(url);
}

void SuspendRedraw(QWidget* panel, bool aussetzen)
{
    if (!panel)
        return;
    panel->setUpdatesEnabled(!aussetzen);
    if (!aussetzen)
        panel->update();
}

int ScreenScalePercent()
{
    const QScreen* schirm = QGuiApplication::primaryScreen();
    const double dpi = schirm ? schirm->logicalDotsPerInchX() : 96.0;
    return int(zahlen::rundeHalbGerade(96.0 / dpi * 100.0 + 0.5));
}
