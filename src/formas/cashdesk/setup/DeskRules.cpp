/*
 * Supplies the facts and decisions a cash desk record needs, with no widget in sight: the screen
 * passes in text and numbers and acts on what comes back. The column list and the default currency
 * test depend on the installation; the rest depend on their arguments or return fixed lists.
 */
#include "DeskRules.h"

#include "schema/cash/CashRecords.h"

namespace cashdesk::desk {

namespace {
QString s(const char* text) { return QString::fromUtf8(text); }
}  // namespace

bool usesDefaultCurrency(const Installation& in) { return in.isClient({"0082"}); }

QStringList columnList(const Installation& in) {
    QStringList list;
    const auto& record = schema::cash::deskColumns();
    // The common columns are taken by position, so a change in the order of deskColumns() changes
    // what is read and written.
    for (size_t i = 0; i < 19; ++i) list << record[i].name;
    if (usesDefaultCurrency(in)) list << s("cutilmoned") << s("ccodmoneda");
    for (const char* optional : {"cusefechas", "cusefechpr"})
        if (in.hasColumn(s("cadefcajas"), s(optional))) list << s(optional);
    return list;
}

const ColumnValues& newDeskValues() {
    static const ColumnValues v = {
        {s("ccierredia"), Value(s("S"))}, {s("cmanegiros"), Value(s("S"))}, {s("cutilgloba"), Value(s("N"))},
        {s("cautocanje"), Value(s("N"))}, {s("ccajaseca"), Value(s("N"))},  {s("cretifondo"), Value(s("S"))},
        {s("cpermovext"), Value(s("S"))}, {s("ctiporepor"), Value(1)},      {s("cnombrepor"), Value(QString())},
        {s("carqueacaj"), Value(s("N"))}, {s("cmuestprev"), Value(s("N"))}, {s("cconsecman"), Value(s("N"))},
        {s("cusefechas"), Value(s("N"))}, {s("cusefechpr"), Value(s("N"))},
    };
    return v;
}

QString paddedCode(const QString& typed) {
    const QString t = typed.trimmed();
    // "7" becomes "007"; text longer than three characters is not cut. Blank text stays empty
    // instead of turning into "000".
    return t.isEmpty() ? t : t.rightJustified(3, u'0');
}

Refusal saveRefusal(const QString& code, const QString& name, int printKind, const QString& reportFile) {
    // The check looks at the padded code, so "0" and "00" are refused just like "000".
    const QString c = paddedCode(code);
    if (c.isEmpty() || c == u"000") return {s("El código de la caja está vacio"), s("txtccodigocaj")};
    if (name.trimmed().isEmpty()) return {s("La descripción de la caja está vacia"), s("txtcdetalleca")};
    if (graphicPrint(printKind) && reportFile.trimmed().isEmpty())
        return {s("Nombre del reporte grafico NO INGRESADO"), s("TxtReportefrx")};
    return {};
}

const QStringList& deleteCheckTables() {
    static const QStringList t = {s("camonecaja"), s("causrxcaja"), s("casaldocaj"), s("cahenctran"), s("cahsaldoca"),
                                  s("caprodxcaj"), s("calinxcaja"), s("caenctrans"), s("caencadepo")};
    return t;
}

}  // namespace cashdesk::desk
