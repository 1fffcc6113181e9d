#pragma once
// The three nodes that scripts/cluster runs (its folder in DOMARO_CLUSTER,
// which scripts/test sets with CLUSTER=1) and a fresh database on them per
// test case, set up through node 1. The programs connect with the account
// the cluster's data source names; the test itself works as root through
// each node's socket.

#include "TestDatenbank.h"

#include <memory>

#define BRAUCHT_CLUSTER()                                                                   \
    do {                                                                                    \
        if (!ClusterDatenbank::verfuegbar())                                                \
            QSKIP("Kein Cluster: die Clustertests laufen mit CLUSTER=1 ./scripts/test");    \
    } while (false)

class ClusterDatenbank {
public:
    static bool verfuegbar();

    explicit ClusterDatenbank(TestDatenbank::Inhalt inhalt = TestDatenbank::MitDemo);
    ~ClusterDatenbank();

    const QString& name() const { return name_; }
    static ServerAdresse knoten(int n);
    // The data source of database `datenbank` naming the nodes in this order.
    static Datenquelle quelle(const QString& datenbank, const QList<int>& knoten);
    Datenquelle quelle(const QList<int>& knoten) const { return quelle(name_, knoten); }
    // A program's connection through the nodes in this order.
    std::unique_ptr<TDaten> verbinde(const QList<int>& knoten) const;

    // Root on node n, in this database.
    void admin(int n, const QString& sql);
    qint64 zahl(int n, const QString& sql);
    // Cuts the connection of `daten` on the node it uses.
    void trenneVerbindung(TDaten& daten);

    // Stops node n as a failure would, and starts the missing nodes again
    // (they join the cluster that runs); both wait until done.
    static bool stoppeKnoten(int n);
    static bool starteKnoten();

private:
    TDaten& root(int n);

    QString name_;
    std::unique_ptr<TDaten> root_[3];
};
