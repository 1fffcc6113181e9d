#pragma once
// How a viewer of pages meets the clerk: how long after its window shows it
// has painted its first page, and how long until its last page is laid out
// (the rest laid out at once after that first paint). Medians of several
// rounds, printed.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

class ErsteSeite {
public:
    // Shows `fenster`, waits until `flaeche` has painted, then lays out the
    // rest with `zuEnde`, which returns the number of pages; hides it again.
    void zeige(QWidget& fenster, QWidget& flaeche, const std::function<int()>& zuEnde)
    {
        Malmelder melder;
        flaeche.installEventFilter(&melder);
        QElapsedTimer uhr;
        uhr.start();
        fenster.show();
        while (!melder.gemalt)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        erste.push_back(ms(uhr));
        seiten = zuEnde();
        letzte.push_back(ms(uhr));
        flaeche.removeEventFilter(&melder);
        fenster.hide();
    }

    std::vector<double> erste;
    std::vector<double> letzte;
    int seiten = 0;

private:
    struct Malmelder : QObject {
        bool gemalt = false;
        bool eventFilter(QObject*, QEvent* ereignis) override
        {
            gemalt = gemalt || ereignis->type() == QEvent::Paint;
            return false;
        }
    };
    static double ms(const QElapsedTimer& uhr) { return double(uhr.nsecsElapsed()) / 1e6; }
};

inline double median(std::vector<double> werte)
{
    std::sort(werte.begin(), werte.end());
    return werte.empty() ? 0 : werte[werte.size() / 2];
}

// `runden` rounds of `runde`, which builds the window and calls zeige().
inline void ersteSeiteUndLetzte(const char* name, int runden, const std::function<void(ErsteSeite&)>& runde)
{
    ErsteSeite messung;
    for (int i = 0; i < runden; ++i)
        runde(messung);
    std::printf("%s: erste Seite gemalt nach %.1f ms, alle %d Seiten gesetzt nach %.1f ms (Median aus %d, ab dem "
                "Zeigen des Fensters)\n",
                name, median(messung.erste), messung.seiten, median(messung.letzte), runden);
}
