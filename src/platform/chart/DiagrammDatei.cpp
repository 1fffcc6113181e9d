/*
 * Stores a chart as indented JSON that carries a format name and version. `alsJson` turns a
 * `Diagramm` into that object, and `schreibe` writes it through `QSaveFile`. `lies` checks in turn
 * that the file exists, can be opened, is not too large, parses as JSON, has the right format name
 * and has the right version. Only then does `diagrammAus` build the chart. The helpers `pflicht`,
 * `objekt`, `liste`, `zahl`, `text`, `schalter` and `farbe` throw `Mangel` with a dotted location
 * such as "reihen[1].farbe"; `lies` catches it and returns the German message in `Gelesen`.
 */
#include "platform/chart/DiagrammDatei.h"

#include "platform/core/Dateirechte.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>

#include <cmath>

namespace {

// This name is written into every file and checked on reading. It also lets a damaged file of this
// format be told apart from foreign content.
const QString formatname = QStringLiteral("Parzo-Diagramm");

// A chart of a few hundred points takes some kilobytes; anything far larger
// is not ours and is not read into memory.
constexpr qint64 hoechstgroesse = 8 * 1024 * 1024;

// What does not fit in a file that otherwise is one of ours.
struct Mangel {
    // A lowercase clause that completes "… ist beschädigt: %2." in `lies`.
    QString text;
};

QString farbtext(const QColor& farbe)
{
    // The form is "#rrggbb" with alpha dropped, which is exactly what `farbe` accepts when
    // reading.
    return farbe.name(QColor::HexRgb);
}

QJsonValue pflicht(const QJsonObject& objekt, const QString& schluessel, const QString& ort)
{
    // Only a missing key counts as absent; a present `null` passes here and is then refused by the
    // caller's type check. `ort` is a prefix such as "achse." so the message names the full place.
    const QJsonValue wert = objekt.value(schluessel);
    if (wert.isUndefined())
        throw Mangel{QStringLiteral("der Eintrag „%1“ fehlt").arg(ort + schluessel)};
    return wert;
}

QJsonObject objekt(const QJsonObject& in, const QString& schluessel)
{
    // Top-level sections have no prefix, so the message names only the key.
    const QJsonValue wert = pflicht(in, schluessel, QString());
    if (!wert.isObject())
        throw Mangel{QStringLiteral("der Eintrag „%1“ ist kein Abschnitt").arg(schluessel)};
    return wert.toObject();
}

QJsonArray liste(const QJsonObject& in, const QString& schluessel, const QString& ort)
{
    const QJsonValue wert = pflicht(in, schluessel, ort);
    if (!wert.isArray())
        throw Mangel{QStringLiteral("der Eintrag „%1“ ist keine Liste").arg(ort + schluessel)};
    return wert.toArray();
}

double zahl(const QJsonValue& wert, const QString& ort)
{
    // Every JSON number, whole or not, is held as a double by `QJsonValue`, so whole values pass
    // as well.
    if (!wert.isDouble() || !std::isfinite(wert.toDouble()))
        throw Mangel{QStringLiteral("„%1“ ist keine Zahl").arg(ort)};
    return wert.toDouble();
}

QString text(const QJsonValue& wert, const QString& ort)
{
    if (!wert.isString())
        throw Mangel{QStringLiteral("„%1“ ist kein Text").arg(ort)};
    return wert.toString();
}

bool schalter(const QJsonObject& in, const QString& schluessel)
{
    // The prefix is fixed because switches occur only in the "stil" section.
    const QJsonValue wert = pflicht(in, schluessel, QStringLiteral("stil."));
    if (!wert.isBool())
        throw Mangel{QStringLiteral("„stil.%1“ ist weder true noch false").arg(schluessel)};
    return wert.toBool();
}

QColor farbe(const QJsonValue& wert, const QString& ort)
{
    // Requires exactly '#' followed by six hex digits; colour names and short or alpha forms are
    // refused even where `QColor` would take them.
    static const QRegularExpression form(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    const QString name = text(wert, ort);
    if (!form.match(name).hasMatch())
        throw Mangel{QStringLiteral("„%1“ ist keine Farbe der Form #rrggbb").arg(name)};
    return QColor(name);
}

Diagramm diagrammAus(const QJsonObject& wurzel)
{
    // The number of labels sets the number of points, and every series must match it.
    const QJsonArray beschriftungen = liste(wurzel, QStringLiteral("beschriftungen"), QString());
    const QJsonArray reihen = liste(wurzel, QStringLiteral("reihen"), QString());
    // A file with 4 series gets "es sind 1 bis 3 Reihen erlaubt, die Datei hat 4"; because of this
    // check, `oeffne` never has to bound the count.
    if (reihen.isEmpty() || reihen.size() > Diagramm::maxReihen)
        throw Mangel{QStringLiteral("es sind 1 bis %1 Reihen erlaubt, die Datei hat %2")
                         .arg(Diagramm::maxReihen)
                         .arg(reihen.size())};

    Diagramm diagramm;
    // `oeffne` sets zeros, default legends and colours, which the loops below then overwrite.
    diagramm.oeffne(int(reihen.size()), int(beschriftungen.size()));
    for (int p = 0; p < beschriftungen.size(); ++p)
        diagramm.setzeBeschriftung(p, text(beschriftungen[p], QStringLiteral("beschriftungen[%1]").arg(p)));

    for (int r = 0; r < reihen.size(); ++r) {
        const QString ort = QStringLiteral("reihen[%1].").arg(r);
        // An array element can hold any JSON value, so each series is checked to be an object
        // before use.
        if (!reihen[r].isObject())
            throw Mangel{QStringLiteral("„reihen[%1]“ ist kein Abschnitt").arg(r)};
        const QJsonObject reihe = reihen[r].toObject();
        diagramm.setzeLegende(r, text(pflicht(reihe, QStringLiteral("legende"), ort), ort + u"legende"));
        diagramm.setzeFarbe(r, farbe(pflicht(reihe, QStringLiteral("farbe"), ort), ort + u"farbe"));
        const QJsonArray werte = liste(reihe, QStringLiteral("werte"), ort);
        // With 5 labels and a second series of 4 values, the message reads "Reihe 2 hat 4 Werte,
        // es gibt aber 5 Beschriftungen"; series numbers here count from 1, while locations count
        // from 0.
        if (werte.size() != beschriftungen.size())
            throw Mangel{QStringLiteral("Reihe %1 hat %2 Werte, es gibt aber %3 Beschriftungen")
                             .arg(r + 1)
                             .arg(werte.size())
                             .arg(beschriftungen.size())};
        for (int p = 0; p < werte.size(); ++p)
            diagramm.setzeWert(r, p, zahl(werte[p], ort + QStringLiteral("werte[%1]").arg(p)));
    }

    const QJsonObject achse = objekt(wurzel, QStringLiteral("achse"));
    const QString achsort = QStringLiteral("achse.");
    Wertachse wertachse;
    // All four fields are required before `setzeAchse` judges the axis; a refused axis becomes the
    // message below.
    wertachse.maximum = zahl(pflicht(achse, QStringLiteral("maximum"), achsort), achsort + u"maximum");
    wertachse.schritt = zahl(pflicht(achse, QStringLiteral("schritt"), achsort), achsort + u"schritt");
    wertachse.skala = zahl(pflicht(achse, QStringLiteral("skala"), achsort), achsort + u"skala");
    wertachse.einheit = text(pflicht(achse, QStringLiteral("einheit"), achsort), achsort + u"einheit");
    if (!diagramm.setzeAchse(wertachse))
        throw Mangel{QStringLiteral("die Wertachse ist unbrauchbar (Maximum, Schritt und Skala müssen "
                                    "über 0 liegen, höchstens 200 Schritte)")};

    const QJsonObject stil = objekt(wurzel, QStringLiteral("stil"));
    // Braced initialisers run left to right, so the first missing key reported is "dreiD". The
    // file key "abstand" fills `mitAbstand`.
    diagramm.setzeStil(Stil{schalter(stil, QStringLiteral("dreiD")),
                            schalter(stil, QStringLiteral("hintereinander")),
                            schalter(stil, QStringLiteral("abstand"))});

    const QJsonObject farben = objekt(wurzel, QStringLiteral("farben"));
    const QString farbort = QStringLiteral("farben.");
    diagramm.setzeHintergrund(
        farbe(pflicht(farben, QStringLiteral("hintergrund"), farbort), farbort + u"hintergrund"),
        farbe(pflicht(farben, QStringLiteral("innen"), farbort), farbort + u"innen"));
    return diagramm;
}

QJsonObject alsJson(const Diagramm& diagramm)
{
    // Writes exactly the keys that `diagrammAus` requires, plus format and version, so a saved
    // chart can be read back.
    QJsonArray beschriftungen;
    for (int p = 0; p < diagramm.punkte(); ++p)
        beschriftungen.append(diagramm.beschriftung(p));
    QJsonArray reihen;
    for (int r = 0; r < diagramm.reihen(); ++r) {
        QJsonArray werte;
        for (int p = 0; p < diagramm.punkte(); ++p)
            werte.append(diagramm.wert(r, p));
        reihen.append(QJsonObject{{QStringLiteral("legende"), diagramm.legende(r)},
                                  {QStringLiteral("farbe"), farbtext(diagramm.farbe(r))},
                                  {QStringLiteral("werte"), werte}});
    }
    const Wertachse& achse = diagramm.achse();
    const Stil& stil = diagramm.stil();
    return QJsonObject{
        {QStringLiteral("format"), formatname},
        {QStringLiteral("version"), DiagrammDatei::version},
        {QStringLiteral("beschriftungen"), beschriftungen},
        {QStringLiteral("reihen"), reihen},
        {QStringLiteral("achse"), QJsonObject{{QStringLiteral("maximum"), achse.maximum},
                                              {QStringLiteral("schritt"), achse.schritt},
                                              {QStringLiteral("skala"), achse.skala},
                                              {QStringLiteral("einheit"), achse.einheit}}},
        {QStringLiteral("stil"), QJsonObject{{QStringLiteral("dreiD"), stil.dreiD},
                                             {QStringLiteral("hintereinander"), stil.hintereinander},
                                             {QStringLiteral("abstand"), stil.mitAbstand}}},
        {QStringLiteral("farben"),
         QJsonObject{{QStringLiteral("hintergrund"), farbtext(diagramm.hintergrund())},
                     {QStringLiteral("innen"), farbtext(diagramm.innenfarbe())}}},
    };
}

}  // namespace

QString DiagrammDatei::schreibe(const Diagramm& diagramm, const QString& pfad)
{
    QSaveFile datei(pfad);
    const QByteArray inhalt = QJsonDocument(alsJson(diagramm)).toJson(QJsonDocument::Indented);
    // Steps run in order, and the first failure stops the rest. A `QSaveFile` that is never
    // committed discards its temporary file, so an existing file at `pfad` stays untouched.
    if (!datei.open(QIODevice::WriteOnly) || !datei.setPermissions(Dateirechte(pfad, Dateiart::Weitergabe))
        || datei.write(inhalt) != inhalt.size() || !datei.commit())
        return QStringLiteral("Das Diagramm kann nicht unter „%1“ gespeichert werden.").arg(pfad);
    return QString();
}

DiagrammDatei::Gelesen DiagrammDatei::lies(const QString& pfad)
{
    Gelesen gelesen;
    QFile datei(pfad);
    // A missing file is reported separately so that it does not appear as a failure to open.
    if (!QFileInfo::exists(pfad)) {
        gelesen.fehler = QStringLiteral("Die Datei „%1“ gibt es nicht.").arg(pfad);
        return gelesen;
    }
    if (!datei.open(QIODevice::ReadOnly)) {
        gelesen.fehler = QStringLiteral("Die Datei „%1“ kann nicht geöffnet werden.").arg(pfad);
        return gelesen;
    }
    // The size is checked before `readAll`, so an oversized file is never loaded into memory.
    if (datei.size() > hoechstgroesse) {
        gelesen.fehler = QStringLiteral("Die Datei „%1“ ist zu groß für ein Parzo-Diagramm.").arg(pfad);
        return gelesen;
    }
    const QByteArray inhalt = datei.readAll();

    QJsonParseError syntax;
    const QJsonDocument dokument = QJsonDocument::fromJson(inhalt, &syntax);
    if (syntax.error != QJsonParseError::NoError) {
        // A cut-off file of ours still names its format near the start.
        gelesen.fehler = inhalt.contains(QByteArray('"' + formatname.toUtf8() + '"'))
            ? QStringLiteral("Die Datei „%1“ ist unvollständig oder beschädigt.").arg(pfad)
            : QStringLiteral("Die Datei „%1“ ist kein Parzo-Diagramm.").arg(pfad);
        return gelesen;
    }
    const QJsonObject wurzel = dokument.object();
    // `object()` on a non-object document gives an empty object, so the `isObject` test is what
    // rejects arrays.
    if (!dokument.isObject() || wurzel.value(QStringLiteral("format")).toString() != formatname) {
        gelesen.fehler = QStringLiteral("Die Datei „%1“ ist kein Parzo-Diagramm.").arg(pfad);
        return gelesen;
    }
    const QJsonValue dateiversion = wurzel.value(QStringLiteral("version"));
    // Only a numeric version above `version` gets this message, with the file's number shown as
    // "Format %2".
    if (dateiversion.isDouble() && dateiversion.toDouble() > version) {
        gelesen.fehler = QStringLiteral("Die Datei „%1“ stammt aus einer neueren Programmversion "
                                        "(Format %2) und kann hier nicht geladen werden.")
                             .arg(pfad)
                             .arg(dateiversion.toDouble());
        return gelesen;
    }
    try {
        // A missing, non-numeric or older version also ends here, reported as damage.
        if (dateiversion.toDouble() != version)
            throw Mangel{QStringLiteral("die Formatversion fehlt oder ist ungültig")};
        gelesen.diagramm = diagrammAus(wurzel);
    } catch (const Mangel& mangel) {
        // The two-argument `arg` fills %1 and %2 in one pass, so a '%' inside the path is not
        // replaced by the reason.
        gelesen.fehler = QStringLiteral("Die Datei „%1“ ist beschädigt: %2.").arg(pfad, mangel.text);
    }
    // After an error, `diagramm` is still default-constructed, and callers go by `fehler`.
    return gelesen;
}
