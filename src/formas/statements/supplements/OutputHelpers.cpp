/*
 * Answers side questions of a statement output: which member to start at, which photo file to show
 * and what charges a product adds. The page picker is passed in as a function, so met_numeropagina
 * can work without the dialog. Failed reads give an empty path or 0, and the output can go on.
 */
#include "OutputHelpers.h"

#include "clases/controls/clspagina.h"

#include "db/Connection.h"
#include "db/Cursor.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"

#include <QFileInfo>

#include <algorithm>

namespace statements {

namespace {
QString s(const char* text) { return QString::fromUtf8(text); }
const QString kScreen = QStringLiteral("defrestcue");
}  // namespace

PagePicker defaultPagePicker() {
    return [](int highest) {
        clspagina picker(highest, 1, s("pagina"), s("F"));
        picker.exec();
        return picker.prp_nnumpagina;
    };
}

int met_numeropagina(int members, const PagePicker& pick) {
    // Returns before the clamp, whose upper bound may not be below its lower one. With 12 members
    // a pick of 15 gives row 11 and a pick of 0 gives row 0.
    if (members <= 0) return 0;
    return std::clamp(pick(members), 1, members) - 1;
}

QString met_rutafotoasoc(Connection& c, const QString& memberId) {
    Cursor curfoto;
    if (!c.exec(s("SELECT crutafotoa FROM asmaestras WHERE cidasociad = ?"), {memberId}, &curfoto)) {
        errorlog::recordLast(kScreen, c);
        Dialogs::current().message(s("No se pudo obtener la ruta de la foto"), s("Mensaje del sistema"),
                                   Dialogs::Icon::Exclamation);
        return {};
    }
    const QString path = curfoto.isEmpty() ? QString() : curfoto.value(0, 0).toString().trimmed();
    // A directory or a path without a file gives empty too.
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

Decimal met_apliccargo(Connection& c, const QString& product, const Decimal& principal) {
    Cursor charges;
    if (!c.exec(s("SELECT k.cutilporce, k.nmtoporcen, k.cutilmonto, k.nmontomtos, k.coperadore FROM dederecarg r"
                  " INNER JOIN decargosdec k ON k.ccodcargos = r.ccodcargos"
                  " WHERE r.ccoddeducc = ? AND k.caplisaldo = 'S'"),
                {product}, &charges)) {
        errorlog::recordLast(kScreen, c);
        return Decimal();
    }
    const Decimal base = principal.rounded(4);
    Decimal total;
    for (int r = 0; r < charges.rowCount(); ++r) {
        Decimal part;
        // The percentage flag wins when both are "S"; a charge with neither adds 0. On 1000, a
        // charge of 2 percent and a fixed 5 marked "-" total 20 - 5 = 15.
        if (charges.value(r, 0).toString() == QLatin1String("S"))
            part = base * charges.value(r, 1).toDecimal() / Decimal(100);
        else if (charges.value(r, 2).toString() == QLatin1String("S"))
            part = charges.value(r, 3).toDecimal();
        total += charges.value(r, 4).toString().trimmed() == QLatin1String("-") ? -part : part;
    }
    return total;
}

}  // namespace statements
