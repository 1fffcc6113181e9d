// libFuzzer target for the RTF reader: whatever the bytes, reading returns,
// what it read can be written, what was written reads back with the same
// text, and the result can be set in pages and its first page painted.

#include "RtfTesthilfe.h"
#include "platform/richtext/RtfLeser.h"
#include "platform/richtext/RtfSchreiber.h"
#include "platform/richtext/Seitensatz.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication anwendung(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    QTextDocument dokument;
    Seitenformat seite;
    if (!RtfLeser::lese(QByteArrayView(daten, qsizetype(groesse)), dokument, seite))
        return 0;

    QTextDocument wieder;
    Seitenformat seiteWieder;
    if (!RtfLeser::lese(RtfSchreiber::schreibe(dokument, seite), wieder, seiteWieder)
        || rtftest::text(wieder) != rtftest::text(dokument)) {
        std::fprintf(stderr, "Geschriebenes RTF liest sich anders:\n%s\n---\n%s\n",
                     qPrintable(rtftest::text(dokument)), qPrintable(rtftest::text(wieder)));
        std::abort();
    }

    QPdfWriter geraet(QString{});
    geraet.setResolution(72);
    const Seitensatz satz(dokument, seite, geraet);
    QImage bild(geraet.width(), geraet.height(), QImage::Format_RGB32);
    QPainter maler(&bild);
    if (satz.seitenzahl() > 0)
        satz.zeichneSeite(maler, 1);
    Seitensatz::vergiss();
    return 0;
}
