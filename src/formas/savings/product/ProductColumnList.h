#pragma once
// The product screen's column list (propcampostabla of its maintenance group) and its
// installation switches: a pure function of the installation's client code, the answers
// of the feature probes and whether the SINPE link is enabled. The screen builds it once
// when it opens (Installation::current(), fnc_habilitadosinpe()); tests build it for any
// client and database.
//
// The list is the 123 columns every installation has, then each optional group of the
// record (schema/savings/ProductColumns.h) whose condition holds, in group order. An
// optional group is added only when the table has all its columns, whatever the client
// code says: the client code or switch is a further condition, so a database that lacks
// a column never has it read or written.
#include "schema/savings/ProductColumns.h"
#include "services/Installation.h"

#include <QStringList>
#include <initializer_list>
#include <set>
#include <vector>

// The eight switches, as the screen keeps them (prp_cusaporcga and prp_ctotproliq are
// "S" / "N" on the screen; true here means "S").
struct ProductSwitches {
    bool prp_productoconfidencial = false;
    bool prp_cusaporcga = false;
    bool prp_ahorroaplazos = false;
    bool prp_mostrarmontomin = false;
    bool prp_conectsinpe = false;
    bool prp_ctotproliq = false;
    bool prp_contolamontomin = false;
    bool prp_noretimoro = false;

    bool on(schema::product::Switch s) const;
};

class ProductColumnList {
public:
    static ProductColumnList build(const Installation& in, bool sinpeEnabled);

    // The columns, in order.
    const QStringList& columns() const { return m_columns; }
    // Their metadata, in the same order.
    const std::vector<const schema::product::ProductColumn*>& listed() const { return m_listed; }
    const ProductSwitches& switches() const { return m_switches; }
    bool hasGroup(int group) const { return m_groups.count(group) > 0; }
    bool has(const QString& column) const;
    // The installation's client code, as fnc_eselcliente compares it.
    bool isClient(std::initializer_list<const char*> codes) const { return m_installation.isClient(codes); }
    // Client 041700 with the SINPE restriction table (geRestrSIN.ccoddeducc): the probe
    // is asked again at each call (each product shown and each save).
    bool restrictionTable() const;

private:
    Installation m_installation;
    QStringList m_columns;
    std::vector<const schema::product::ProductColumn*> m_listed;
    ProductSwitches m_switches;
    std::set<int> m_groups;
};
