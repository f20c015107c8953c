#include "ReconciliationPrints.h"

#include "clases/forms/PublicVariables.h"
#include "clases/print/Prints_Reportes.h"

namespace reconciliation {

::ReportVariables layoutVariables(const QStringList& names, const ReportVariables& v) {
    ::ReportVariables out;
    for (const QString& name : names) {
        const QVariant value = PublicVariables::value(name);
        out.set(name, value.isValid() ? Value(value.toString()) : Value(QString()));
    }
    auto money = [](const Decimal& d) { return Value(d.toString(2)); };
    const std::pair<const char*, Value> values[] = {
        {"vpbc_titulo", v.vpbc_titulo},     {"vpbn_nommes", v.vpbn_nommes},       {"vpbc_nomano", v.vpbc_nomano},
        {"vpbc_cuenta", v.vpbc_cuenta},     {"vpbc_fecha", v.vpbc_fecha},         {"dep_no_empres", money(v.dep_no_empres)},
        {"ncr_banco", money(v.ncr_banco)},  {"ndb_banco", money(v.ndb_banco)},    {"cks_bancos", money(v.cks_bancos)},
        {"dep_no_bancos", money(v.dep_no_bancos)}, {"ncr_empres", money(v.ncr_empres)}, {"ndb_empres", money(v.ndb_empres)},
        {"cks_no_bancos", money(v.cks_no_bancos)}, {"diferencias", money(v.diferencias)}, {"vpbn_meses", v.vpbn_meses},
        {"vpbc_libros", money(v.vpbc_libros)},     {"vpbc_saldo", money(v.vpbc_saldo)},   {"vpbc_moneda", v.vpbc_moneda},
        {"vpbc_signo", v.vpbc_signo},
    };
    for (const auto& [name, value] : values) out.set(QString::fromLatin1(name), value);
    return out;
}

bool printLayout(const QString& layout, const QString& screen, const Cursor& rows, const ::ReportVariables& vars, QWidget* parent) {
    auto report = Prints_Reportes::create(layout, screen, QStringLiteral("S"), rows, vars);
    return report && report->show(parent);
}

}  // namespace reconciliation
