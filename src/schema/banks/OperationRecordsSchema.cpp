// The records of other modules that a cheque request may be raised by and that follow the
// request to its cheque: payables payments, certificate movements and discounts, an
// employee's liquidation and concept movements, credits, temporary investments and their
// disbursements, an investment's payment plan, loan notes and discount payments. Only the
// columns the application of requests reads and writes, with the keys it finds them by;
// the modules that own these records keep the rest.
#include "BankRecords.h"

namespace schema {

namespace {

QString s(const char* name) { return QString::fromLatin1(name); }
ColumnDef t(const char* name, int width) { return text(s(name), width); }
// An entry reference that stays null until a cheque's entry is written.
ColumnDef entryText(const char* name, int width) { return nullable(text(s(name), width)); }

// The bank document a record points at: the account, the type and the number.
std::vector<ColumnDef> document() { return {t("cctabancar", 20), t("ctipodocum", 3), bigWhole(s("nnumdocume"))}; }

std::vector<ColumnDef> with(std::vector<ColumnDef> a, const std::vector<ColumnDef>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Step documentIndex(const char* table) {
    return ensureIndex(s(table) + QStringLiteral("_documento"), s(table), {s("cctabancar"), s("ctipodocum"), s("nnumdocume")});
}

}  // namespace

std::vector<Step> operationRecordSteps() {
    const std::vector<ColumnDef> entryNull = {entryText("ctipasient", 3), entryText("cnumasient", 10)};
    return {
        ensureTable(s("cppagosapl"), with(document(), {t("ctipasient", 3), t("cnumasient", 10)})),
        documentIndex("cppagosapl"),
        ensureTable(s("ivliqmovba"), with(document(), {amount(s("nmontomovi")), bigWhole(s("nnumeorden")), t("cnumliquid", 20)})),
        documentIndex("ivliqmovba"),
        ensureIndex(s("ivliqmovba_liquidacion"), s("ivliqmovba"), {s("cnumliquid")}),
        ensureTable(s("ivdesmovba"), {t("cnumdescue", 20), t("ctipodocum", 3), bigWhole(s("nnumdocume"))}),
        ensureIndex(s("ivdesmovba_descuento"), s("ivdesmovba"), {s("cnumdescue")}),
        ensureTable(s("rhliquidac"), with({t("ccodperson", 20), t("ccodliquid", 10), whole(s("nconsecuti"))}, document()),
                    {s("ccodperson"), s("ccodliquid"), s("nconsecuti")}),
        documentIndex("rhliquidac"),
        ensureTable(s("rhmovconce"), with(document(), entryNull)),
        documentIndex("rhmovconce"),
        ensureTable(s("cccreditos"), with({t("nidcredito", 20), t("ctipodocum", 3), bigWhole(s("nnumdocume"))}, entryNull),
                    {s("nidcredito")}),
        ensureTable(s("ifinvetemp"), with(document(), entryNull)),
        documentIndex("ifinvetemp"),
        ensureTable(s("ifdesembol"), with(document(), entryNull)),
        documentIndex("ifdesembol"),
        ensureTable(s("ifplanpago"), {t("cnumdocume", 20), t("cdescasien", 60), t("cdescdocum", 60)}),
        ensureIndex(s("ifplanpago_documento"), s("ifplanpago"), {s("cnumdocume")}),
        ensureTable(s("crencanota"),
                    {t("cctabancar", 20), t("ctipotrans", 3), t("cnumdocume", 20), t("cnumoperac", 20), t("cnumrecibo", 14),
                     t("ccodconcep", 10), t("corigmovim", 2), bigWhole(s("nnumconsec")), t("cidasociad", 20)}),
        ensureIndex(s("crencanota_documento"), s("crencanota"), {s("cctabancar"), s("ctipotrans"), s("cnumdocume")}),
        ensureTable(s("sepagosefe"), {t("ccodsesion", 20), t("ctipodocum", 3), bigWhole(s("nnumdocume"))}, {s("ccodsesion")}),
    };
}

}  // namespace schema
