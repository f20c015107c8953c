#pragma once
// Small statements made by hand for the writers of the statement files and the character
// printer: a member row (datos_0158) and its lines, built field by field.
#include "formas/statements/gathering/MemberStatement.h"
#include "formas/statements/formats/StatementRoutes.h"

#include <QFile>
#include <initializer_list>
#include <vector>

namespace outputfixtures {

inline QString s(const char* t) { return QString::fromUtf8(t); }
inline Decimal d(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

inline Cursor memberRow(const char* id, const char* idNumber, const char* name, const char* division = "Central",
                        const char* department = "Zona", const char* employer = "Ministerio") {
    Cursor c(QStringList{s("cidasociad"), s("ccedulasoc"), s("cnombreaso"), s("cnombdepto"), s("cnombdivis"), s("dfechainga"),
                         s("cnombinsti")});
    c.append({Value(s(id)), Value(s(idNumber)), Value(s(name)), Value(s(department)), Value(s(division)),
              Value(QDate(2010, 6, 5)), Value(s(employer))});
    return c;
}

// A product instance: group, product, instance, description and the period's figures.
inline statements::StatementLine product(const char* group, const char* code, const char* instance, const char* description,
                                         const char* previous, const char* deposits = "0", const char* withdrawals = "0",
                                         const char* yield = "0", const char* principal = "0", const char* interest = "0") {
    statements::StatementLine l;
    l.tipo_a = l.tipo_b = s("D");
    l.grupo = s(group);
    l.deducc = s(code);
    l.operacion = s(instance);
    l.descripci = s(description);
    l.nsaldoant = d(previous);
    l.ndepositos = d(deposits);
    l.nretiros = d(withdrawals);
    l.ninteract = d(yield);
    l.principal = d(principal);
    l.intere = d(interest);
    return l;
}

// A credit (or, with type "X", a guarantee given): operation, description, the amount
// granted, the balance and the period's amortisation, interest and charges.
inline statements::StatementLine credit(const char* operation, const char* description, const char* granted, const char* balance,
                                        const char* amortisation = "0", const char* interest = "0", const char* charges = "0",
                                        const char* type = "P") {
    statements::StatementLine l;
    l.tipo_a = l.tipo_b = s(type);
    l.operacion = s(operation);
    l.descripci = s(description);
    l.principal = d(granted);
    l.saldo = d(balance);
    l.namortact = d(amortisation);
    l.ninteract = d(interest);
    l.ncargact = d(charges);
    return l;
}

inline statements::StatementLine ofType(const char* type, const char* description = "") {
    statements::StatementLine l;
    l.tipo_a = l.tipo_b = s(type);
    l.descripci = s(description);
    return l;
}

inline statements::MemberStatement member(const char* id, Cursor datos, std::vector<statements::StatementLine> lines,
                                          const QDate& date) {
    statements::MemberStatement m;
    m.vpbc_codigo = s(id);
    m.datos_0158 = std::move(datos);
    m.lines = std::move(lines);
    m.vlcc_dfechaesta = date;
    return m;
}

inline statements::StatementReport reportOf(const statements::MemberStatement& m) {
    statements::StatementReport r;
    r.member = &m;
    r.deduc_0158 = m.deduc_0158();
    return r;
}

inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
}

// The lines joined as a file holds them: each ended by CR LF, in UTF-8.
inline QByteArray crlfLines(std::initializer_list<const char*> lines) {
    QByteArray out;
    for (const char* l : lines) out += QByteArray(l) + "\r\n";
    return out;
}

}  // namespace outputfixtures
