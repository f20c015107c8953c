#include "CollectionColumns.h"

namespace schema::credit {

const std::vector<ColumnDef>& actionColumns() {
    static const std::vector<ColumnDef> c = {
        text(QStringLiteral("ccodigoges"), 4),   text(QStringLiteral("cdetagesti"), 30),
        flag(QStringLiteral("cdocumemit")),      date(QStringLiteral("dfechacrea")),
        date(QStringLiteral("dfechamodi")),      flag(QStringLiteral("caplicafia")),
        whole(QStringLiteral("nnumcuoatr"), 1),  flag(QStringLiteral("cdeduplani")),
        flag(QStringLiteral("ctienecarg")),      flag(QStringLiteral("crutitabla")),
        flag(QStringLiteral("cmantieneg")),      text(QStringLiteral("crutadoc01"), 255),
        text(QStringLiteral("crutadoc02"), 255), text(QStringLiteral("crutadoc03"), 255),
        text(QStringLiteral("crutadoc04"), 255), flag(QStringLiteral("cmanestatu")),
        text(QStringLiteral("ccolorgest"), 1, QStringLiteral("1")), flag(QStringLiteral("cbloqacaja")),
    };
    return c;
}

const std::vector<ColumnDef>& actionChargeColumns() {
    static const std::vector<ColumnDef> c = {text(QStringLiteral("ccodigoges"), 4), text(QStringLiteral("ccodigocar"), 4)};
    return c;
}

const std::vector<ColumnDef>& actionRangeColumns() {
    // A bound has six digits before the point, as the text it was written in allowed.
    static const std::vector<ColumnDef> c = {
        amount(QStringLiteral("nmontoinic"), 8, 2), amount(QStringLiteral("nmontofina"), 8, 2),
        whole(QStringLiteral("icuotadivi")),        text(QStringLiteral("ccodigoges"), 4),
        text(QStringLiteral("cnumerador"), 4),
    };
    return c;
}

}  // namespace schema::credit
