#include "Installation.h"

#include "GlobalState.h"
#include "Probes.h"

bool Installation::isClient(const QStringList& codes) const {
    const QString installation = clientCode.trimmed();
    if (installation.isEmpty()) return false;
    for (const QString& code : codes) {
        const QString c = code.trimmed();
        if (!c.isEmpty() && installation.startsWith(c)) return true;
    }
    return false;
}

// As the list above, without building one (asked per line and instalment).
bool Installation::isClient(std::initializer_list<const char*> codes) const {
    const QString installation = clientCode.trimmed();
    if (installation.isEmpty()) return false;
    for (const char* code : codes) {
        const QLatin1String c = QLatin1String(code).trimmed();
        if (!c.isEmpty() && installation.startsWith(c)) return true;
    }
    return false;
}

bool Installation::hasColumn(const QString& table, const QString& column) const {
    return columnProbe && columnProbe(table, column);
}

bool Installation::hasColumns(const QString& table, const QStringList& columns) const {
    for (const QString& c : columns)
        if (!hasColumn(table, c)) return false;
    return true;
}

bool Installation::hasProcedure(const QString& name) const { return procedureProbe && procedureProbe(name); }

Installation Installation::current() {
    const auto& g = globals();
    Installation in;
    in.clientCode = g.velnor.pcodigocliente.trimmed();
    if (in.clientCode.isEmpty()) in.clientCode = g.vpbc_codiclient.trimmed();
    in.columnProbe = [](const QString& table, const QString& column) {
        return fnc_existecampotabla(table, column) == QLatin1String("S");
    };
    in.procedureProbe = [](const QString& name) {
        return fnc_existeusp(name) == QLatin1String("S") || fnc_existefnc(name) == QLatin1String("S");
    };
    return in;
}

Installation Installation::fixed(const QString& clientCode, const QStringList& columns, const QStringList& procedures) {
    Installation in;
    in.clientCode = clientCode;
    QSet<QString> cols;
    for (const QString& c : columns) cols.insert(c.toLower());
    QSet<QString> procs;
    for (const QString& p : procedures) procs.insert(p.toLower());
    in.columnProbe = [cols](const QString& table, const QString& column) {
        return cols.contains((table + u'.' + column).toLower());
    };
    in.procedureProbe = [procs](const QString& name) { return procs.contains(name.toLower()); };
    return in;
}
