/*
 * Turns a calculation's results into what a layout prints: report variables, with the amounts held
 * as formatted text, and rows that carry a readable caption for their origin code. layoutVariables
 * builds the variable set, setReconciledFigures writes three more figures into such a set, and
 * printLayout hands it to Prints_Reportes together with the rows. Published values are read from
 * PublicVariables at the moment of the call.
 */
#include "ReconciliationPrints.h"

#include "clases/forms/PublicVariables.h"
#include "clases/print/Prints_Reportes.h"

namespace reconciliation {

::ReportVariables layoutVariables(const QStringList& names, const ReportVariables& v) {
    ::ReportVariables out;
    // A name with no published value still gets a variable, holding empty text. Published values
    // go in as text whatever their type.
    for (const QString& name : names) {
        const QVariant value = PublicVariables::value(name);
        out.set(name, value.isValid() ? Value(value.toString()) : Value(QString()));
    }
    auto money = [](const Decimal& d) { return Value(d.toGroupedString(2)); };
    const std::pair<const char*, Value> values[] = {
        {"vpbc_titulo", v.vpbc_titulo},     {"vpbn_nommes", v.vpbn_nommes},       {"vpbc_nomano", v.vpbc_nomano},
        {"vpbc_cuenta", v.vpbc_cuenta},     {"vpbc_fecha", v.vpbc_fecha},         {"dep_no_empres", money(v.dep_no_empres)},
        {"ncr_banco", money(v.ncr_banco)},  {"ndb_banco", money(v.ndb_banco)},    {"cks_bancos", money(v.cks_bancos)},
        {"dep_no_bancos", money(v.dep_no_bancos)}, {"ncr_empres", money(v.ncr_empres)}, {"ndb_empres", money(v.ndb_empres)},
        {"cks_no_bancos", money(v.cks_no_bancos)}, {"diferencias", money(v.diferencias)}, {"vpbn_meses", v.vpbn_meses},
        {"vpbc_libros", money(v.vpbc_libros)},     {"vpbc_saldo", money(v.vpbc_saldo)},   {"vpbc_moneda", v.vpbc_moneda},
        {"vpbc_signo", v.vpbc_signo},
    };
    // Runs after the published names, so where both hold the same name the calculation's value is
    // the one that stays.
    for (const auto& [name, value] : values) out.set(QString::fromLatin1(name), value);
    return out;
}

void setReconciledFigures(::ReportVariables& vars, const Decimal& books, const Decimal& bank, const Decimal& difference) {
    vars.set(QStringLiteral("txtnconclib"), books.toGroupedString(2));
    vars.set(QStringLiteral("txtnconcban"), bank.toGroupedString(2));
    vars.set(QStringLiteral("txtnconctot"), difference.toGroupedString(2));
}

QString originCaption(const QString& origin) {
    static const std::pair<const char*, const char*> kCaptions[] = {
        {"EMADEP", "Depósitos en tránsito"},
        {"EMANCR", "Notas de crédito en libros"},
        {"EMECKS", "Cheques en circulación"},
        {"EMENDB", "Notas de débito en libros"},
        {"BMECKS", "Cheques no registrados en libros"},
        {"BMENDB", "Notas de débito del banco"},
        {"BMADEP", "Depósitos no registrados en libros"},
        {"BMANCR", "Notas de crédito del banco"},
        {"FDIF", "Diferencias de monto (ajustes en libros)"},
    };
    const QString code = origin.trimmed();
    // The full codes are tried before the prefix test below: "EMADEP" also starts with "E" and
    // would otherwise be captioned as another document type, while "EXYZ" matches no entry and
    // yields "Otros documentos en libros: XYZ".
    for (const auto& [key, caption] : kCaptions)
        if (code == QLatin1String(key)) return QString::fromUtf8(caption);
    // Another document type of the books ("E" and its type) changes no balance.
    if (code.size() > 1 && code.front() == u'E') return QStringLiteral("Otros documentos en libros: ") + code.mid(1);
    return {};   // the marker row ("CERO", or none)
}

QString documentName(const QString& account, const Month& month) {
    return QStringLiteral("Conciliación %1 %2-%3")
        .arg(account.trimmed())
        .arg(month.month, 2, 10, QLatin1Char('0'))
        .arg(month.year);
}

bool printLayout(const QString& layout, const QString& screen, const Cursor& rows, const ::ReportVariables& vars, QWidget* parent,
                 const QString& document) {
    Prints_Reportes::Options options;
    options.documentName = document;
    // The caller's rows are const, so the caption column is added to this copy.
    Cursor shown = rows;
    // Rows without an origen column go to the layout as they came, without cdesorigen.
    if (shown.columnIndex(QStringLiteral("origen")) >= 0) {
        shown.addColumn(QStringLiteral("cdesorigen"), Value(QString()));
        for (int r = 0; r < shown.rowCount(); ++r)
            shown.replace(r, QStringLiteral("cdesorigen"), originCaption(shown.value(r, QStringLiteral("origen")).toString()));
    }
    // A report that could not be created gives false, just like one whose show fails.
    auto report = Prints_Reportes::create(layout, screen, QStringLiteral("S"), shown, vars, options);
    return report && report->show(parent);
}

}  // namespace reconciliation
