// The cash-desk set-up: the desks with their currencies and assignments, the cashiers
// and what each may use, the extraordinary concepts, forms of payment, desk banks,
// withdrawal periods and authorisations, in-transit accounts and the cash parameters; and
// the movement records the set-up screens only read (balances, receipts, deposits), as
// far as the set-up's delete checks read them: the cashier window grows them.
#include "CashRecords.h"

namespace schema::cash {

namespace {

QString s(const char* name) { return QString::fromLatin1(name); }

int pairWidth(const char* column) {
    const QString c = s(column);
    if (c == u"ccodusuaca") return 20;
    if (c == u"ccodigocaj") return 3;
    if (c == u"ccodigolin" || c == u"cinstasoc") return 10;
    return 4;  // products, payment types, concepts, movement types
}

// The forms of payment the cashier window relies on by code.
bool seedPaymentForms(Connection& c, QString* error) {
    const struct { const char* code; const char* name; const char* shortName; const char* cash; } forms[] = {
        {"01", "Efectivo", "EFE", "S"},           {"02", "Cheque", "CHQ", "N"},
        {"03", "Tarjeta de Débito", "TDB", "N"},  {"04", "Tarjeta de Crédito", "TCR", "N"},
        {"07", "Sin documento", "SDO", "N"},      {"08", "Documento con fecha anterior", "DFA", "N"},
    };
    for (const auto& form : forms) {
        if (!c.exec(s("INSERT INTO caformapag (ccodformpa, cdetformpa, cdetacorto, cformefect, cutilcajas)"
                      " VALUES (?, ?, ?, ?, 'S') ON CONFLICT (ccodformpa) DO NOTHING"),
                    {s(form.code), QString::fromUtf8(form.name), s(form.shortName), s(form.cash)})) {
            if (error) *error = c.lastError();
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<Step> cashSetupSteps() {
    const auto key = [](std::initializer_list<const char*> names) {
        QStringList k;
        for (const char* n : names) k << s(n);
        return k;
    };
    std::vector<Step> steps = {
        ensureTable(s("cadefcajas"), deskColumns(), key({"ccodigocaj"})),
        ensureTable(s("camonecaja"), deskCurrencyColumns(), key({"ccodigocaj", "ccodmoneda"})),
        ensureTable(s("causuarios"), cashierColumns(), key({"ccodusuaca"})),
        ensureTable(s("caconcextr"), extraordinaryConceptColumns(), key({"ccodconcep"})),
        ensureTable(s("caformapag"), paymentFormColumns(), key({"ccodformpa"})),
        Step(seedPaymentForms),
        ensureTable(s("casistexte"), externalSystemColumns(), key({"ccodsisext"})),
        ensureTable(s("caperireti"), withdrawalPeriodColumns(), key({"ccoddeducc", "cconsecuti"})),
        ensureTable(s("cainstbanc"), deskBankColumns(), key({"ccodibanca"})),
        ensureTable(s("caretiross"), authorisedPersonColumns(), key({"cidasociad", "ccedulaaut"})),
        ensureTable(s("caautoreti"), withdrawalAuthorisationColumns()),
        ensureIndex(s("ix_caautoreti_persona"), s("caautoreti"), key({"cidasociad", "ccedulaaut"})),
        ensureTable(s("caefectran"), transitAccountColumns(), key({"ccodmoneda"})),
        ensureTable(s("catipoabon"), paymentTypeColumns(), key({"ccodtipabo"})),
        ensureTable(s("caparametr"), cashParameterColumns()),

        // What the delete checks of desks and cashiers read of the cashier window's records.
        ensureTable(s("casaldocaj"), {text(s("ccodigocaj"), 3), text(s("ccodmoneda"), 3), amount(s("nsaldoefec")),
                                      amount(s("nsaldodocu"))},
                    key({"ccodigocaj", "ccodmoneda"})),
        ensureTable(s("cahsaldoca"), {text(s("ccodigocaj"), 3), text(s("ccodmoneda"), 3), timestamp(s("dfeccierre")),
                                      amount(s("nsaldoefec")), amount(s("nsaldodocu"))}),
        ensureIndex(s("ix_cahsaldoca_caja"), s("cahsaldoca"), key({"ccodigocaj", "ccodmoneda", "dfeccierre"})),
        ensureTable(s("caencadepo"), {text(s("cnumdeposi"), 20), amount(s("nconsdepos"), 15, 2), timestamp(s("dfechacrea")),
                                      text(s("ccodigocaj"), 3), text(s("ccodibanca"), 4), text(s("cctabancar"), 20),
                                      text(s("ccodusuaca"), 20), text(s("cdescripci"), 250), text(s("ccodmoneda"), 3)}),
        ensureTable(s("catransacc"), {text(s("cnumrecibo"), 10), text(s("ccodigocaj"), 3), text(s("ccodconcep"), 4),
                                      text(s("ctipotrans"), 2), bigWhole(s("nnumconsec"))}),
        ensureTable(s("cahtransac"), {text(s("cnumrecibo"), 10), text(s("ccodigocaj"), 3), text(s("ccodconcep"), 4),
                                      text(s("ctipotrans"), 2), bigWhole(s("nnumconsec"))}),
    };
    // Receipt headers and their history copy: the same columns in the same order.
    const std::vector<ColumnDef> receipt = {text(s("cnumrecibo"), 10), text(s("ccodigocaj"), 3), text(s("ccodusuaca"), 20),
                                            text(s("cidasociad"), 20), text(s("ccedulaaut"), 20)};
    steps.push_back(ensureTable(s("caenctrans"), receipt, key({"cnumrecibo", "ccodigocaj"})));
    steps.push_back(ensureTable(s("cahenctran"), receipt));
    for (const PairTable& p : assignmentTables())
        steps.push_back(ensureTable(s(p.table), {text(s(p.first), pairWidth(p.first)), text(s(p.second), pairWidth(p.second))},
                                    key({p.first, p.second})));
    // The delete checks look a desk or a cashier up in every record that names it.
    for (const char* table : {"caenctrans", "cahenctran", "caencadepo"})
        steps.push_back(ensureIndex(s("ix_%1_usuario").arg(s(table)), s(table), key({"ccodusuaca"})));
    for (const char* table : {"cahenctran", "caencadepo", "causrxcaja", "caprodxcaj", "calinxcaja"})
        steps.push_back(ensureIndex(s("ix_%1_caja").arg(s(table)), s(table), key({"ccodigocaj"})));
    return steps;
}

}  // namespace schema::cash
