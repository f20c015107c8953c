#include "LineRangeSchema.h"

namespace schema::credit {

namespace {
QString s(const char* n) { return QString::fromLatin1(n); }
}  // namespace

const std::vector<ColumnDef>& rateRangeColumns() {
    // The bounds and rates keep the widths of the stub the credit-line record made (the
    // credit parameters set the reference rate with five decimals).
    static const std::vector<ColumnDef> c = {
        text(s("ccodigolin"), 10),        text(s("ccoditaint"), 4),         amount(s("nrangoinic")),
        amount(s("nrangofina")),          amount(s("ntasarefer"), 12, 5),   amount(s("ntasamargi"), 12, 5),
        text(s("ccodigoli1"), 10),        amount(s("ntasainter"), 9, 2),    flag(s("caplspread")),
        text(s("ccoddeducc"), 4),         amount(s("ntasafonli"), 9, 2),    text(s("ccuentacon"), 35),
        amount(s("ctasaescac"), 9, 2),    flag(s("ctadefault")),
    };
    return c;
}

const std::vector<ColumnDef>& timeIncrementColumns() {
    static const std::vector<ColumnDef> c = {
        text(s("ccodigolin"), 10),         whole(s("nperiomini")),    whole(s("nperiomaxi")),
        amount(s("nporcincre"), 5, 2),     text(s("cconsecuti"), 4),  amount(s("nfacinccap"), 5, 2),
    };
    return c;
}

const std::vector<ColumnDef>& rateHistoryColumns() {
    static const std::vector<ColumnDef> c = {
        text(s("ccodigolin"), 10),      text(s("ccoditaint"), 4),       amount(s("nrangoinic")),
        amount(s("nrangofina")),        amount(s("ntasarefer"), 12, 5), amount(s("ntasamargi"), 12, 5),
        flag(s("ctadefault")),          date(s("dfechamodi")),          text(s("ccodusuari"), 10),
        amount(s("ntasafonli"), 9, 2),  text(s("ccuentacon"), 35),
    };
    return c;
}

std::vector<Step> lineRangeSteps() {
    return {
        ensureTable(s("crtipotasa"), rateRangeColumns(), {s("ccodigolin"), s("ccoditaint")}),
        ensureTable(s("crtiemincr"), timeIncrementColumns(), {s("ccodigolin"), s("cconsecuti")}),
        // One row per saved change; nothing reads it back, so it has no key.
        ensureTable(s("crhtipotas"), rateHistoryColumns()),
        // What the rate screen reads of the lines and the credit parameters.
        addColumns(s("crcodlinea"),
                   {text(s("cdetalleli"), 30), text(s("cTasaRefer"), 1, s("T")), flag(s("cTasaRevis")),
                    flag(s("ctasavaria")), flag(s("ctasasegpr")), flag(s("cutasaesca"))}),
        addColumns(s("crparametr"), {flag(s("cusafonlin")), date(s("dfecinifon"))}),
    };
}

}  // namespace schema::credit
