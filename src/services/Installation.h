#pragma once
// What an installation is, for the pure functions that build a wide record's column list
// and a screen's switches: its client code and the answers of the feature probes. A
// screen takes Installation::current() once when it opens; tests build one with the
// answers they want, so every client variant and database version runs as a case.
//
//   QStringList productColumns(const Installation& in) {
//       QStringList list = base;
//       if (in.isClient({"0389"}) && in.hasColumn("decdeducci", "cprefijSMS")) list << "cprefijSMS";
//       ...
//   }
class Connection;

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

struct Installation {
    QString clientCode;   // six digits, "" for none
    // The probes; a missing function answers false.
    std::function<bool(const QString& table, const QString& column)> columnProbe;
    std::function<bool(const QString& name)> procedureProbe;   // procedures and functions

    // As fnc_eselcliente: the installation's code begins with one of the codes.
    bool isClient(std::initializer_list<const char*> codes) const;
    bool isClient(const QStringList& codes) const;
    bool hasColumn(const QString& table, const QString& column) const;
    bool hasColumns(const QString& table, const QStringList& columns) const;
    bool hasProcedure(const QString& name) const;

    // The signed-in installation: the global client code and the real probes.
    static Installation current();
    // The signed-in client code with the columns of `tables` taken from one read of the
    // engine's catalogue (a screen that probes many columns of a few tables asks once
    // per opening) and the procedures from the server catalogue. A failed read answers
    // every column as missing.
    static Installation fromCatalogue(Connection& c, const QStringList& tables);
    // A given one: `columns` as "table.column" (case-insensitive), `procedures` by name.
    static Installation fixed(const QString& clientCode, const QStringList& columns = {},
                              const QStringList& procedures = {});
};
