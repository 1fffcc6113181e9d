#pragma once
// How a viewer of pages meets the clerk: how long it takes to fill it and
// show its window until it has painted its first page, and until its last
// page is laid out (the rest laid out at once after that first paint).
// Medians of several rounds, printed.

#include "Messung.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>

class ErsteSeite {
public:
    // Fills the window with `fuellen` and shows `fenster`, waits until
    // `flaeche` has painted, then lays out the rest with `zuEnde`, which
    // returns the number of pages; hides the window again.
    void zeige(QWidget& fenster, QWidget& flaeche, const std::function<void()>& fuellen,
               const std::function<int()>& zuEnde)
    {
        QElapsedTimer uhr;
        Malmelder melder(uhr);
        flaeche.installEventFilter(&melder);
        uhr.start();
        fuellen();
        fenster.show();
        while (melder.gemalt < 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        erste.push_back(melder.gemalt);
        seiten = zuEnde();
        letzte.push_back(msSeit(uhr));
        flaeche.removeEventFilter(&melder);
        fenster.hide();
    }

    std::vector<double> erste;
    std::vector<double> letzte;
    int seiten = 0;

private:
    // The time the first paint reaches the surface: processEvents goes on
    // with what else is due (the layout of further pages) before it returns.
    struct Malmelder : QObject {
        explicit Malmelder(const QElapsedTimer& u) : uhr(u) {}
        const QElapsedTimer& uhr;
        double gemalt = -1;
        bool eventFilter(QObject*, QEvent* ereignis) override
        {
            if (gemalt < 0 && ereignis->type() == QEvent::Paint)
                gemalt = msSeit(uhr);
            return false;
        }
    };
};

// `runden` rounds of `runde`, which builds the window and calls zeige().
inline void ersteSeiteUndLetzte(const char* name, int runden, const std::function<void(ErsteSeite&)>& runde)
{
    ErsteSeite messung;
    for (int i = 0; i < runden; ++i)
        runde(messung);
    std::printf("%s: erste Seite gemalt nach %.1f ms, alle %d Seiten gesetzt nach %.1f ms (Median aus %d, vom Füllen "
                "des Fensters an)\n",
                name, median(messung.erste), messung.seiten, median(messung.letzte), runden);
}
