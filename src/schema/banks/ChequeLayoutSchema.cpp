// The cheque layouts of the bank accounts: one layout per bank, account and layout number
// (baencachek), the fields of a layout number (baformacks) and the amount ranges whose
// cheques carry the signature pictures (barangfirm). No screen writes them: they are the
// installation's data, read when cheques are printed. And the printer a user keeps for a
// cheque screen (baimpreusu), written by the screen when the user picks one.
#include "BankRecords.h"

namespace schema {

namespace {

QString s(const char* name) { return QString::fromLatin1(name); }
ColumnDef t(const char* name, int width) { return text(s(name), width); }

}  // namespace

std::vector<Step> chequeLayoutSteps() {
    return {
        ensureTable(s("baencachek"),
                    {t("ccodibanca", 4), t("cctabancar", 20), t("cconsforma", 4), whole(s("ntotalines")), whole(s("ndetalines")),
                     whole(s("nleftmargi")), whole(s("nrightmarg")), flag(s("caplforgra")), whole(s("nlineafirm")),
                     t("cubicfirm1", 250), t("cubicfirm2", 250), whole(s("ncararelle")), flag(s("cfechcorta")), flag(s("cutigrafic")),
                     t("cformgrafi", 30), flag(s("cpredeterm"))},
                    {s("ccodibanca"), s("cctabancar"), s("cconsforma")}),
        ensureTable(s("baformacks"),
                    {t("cconsforma", 4), t("cparametro", 2), whole(s("nrowparame")), whole(s("ncolparame")), flag(s("cusanegrit")),
                     flag(s("cusacompri"))},
                    {s("cconsforma"), s("cparametro")}),
        ensureTable(s("barangfirm"),
                    {t("cctabancar", 20), t("ccodrangom", 10), amount(s("nmontoinic")), amount(s("nmontofina")), flag(s("caplfiraut"))},
                    {s("cctabancar"), s("ccodrangom")}),
        // This system's own: the printer a user keeps for a screen that prints cheques.
        ensureTable(s("baimpreusu"), {t("ccodigousu", 10), t("cformasist", 60), t("cimpresora", 120)},
                    {s("ccodigousu"), s("cformasist")}),
    };
}

}  // namespace schema
