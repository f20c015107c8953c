/*
 * Sets up the shared two-list screen for annex kind "2", with corangos as the source list and
 * coanexoran as the detail table, joined on ctiporango.
 */
#include "cofpaneran.h"

#include "clases/maintenance/cmgmantedetalle.h"

cofpaneran::cofpaneran(QWidget* parent) : AnnexTwoListScreen(QStringLiteral("2"), parent) {
    setObjectName(QStringLiteral("cofpaneran"));
    // No prp_condicionorigen is set here: corangos has no posting flag to narrow the list by.
    prp_tablaorigen = QStringLiteral("corangos");
    prp_campoorigen = {QStringLiteral("ctiporango"), QStringLiteral("cdescripci")};
    prp_ordenorigen = QStringLiteral("ctiporango");
    prp_rel_origendetalle = QStringLiteral("ctiporango");
    group()->propdescritabla = QStringLiteral("Rangos Contables");
    group()->prp_nomtabladet = QStringLiteral("coanexoran");
    group()->prp_camptabldet = {QStringLiteral("ctiporango"), QStringLiteral("ccodianexo")};
    group()->prp_curdetalles = QStringLiteral("curcoanexoran");
    // coanexoran also holds the ranges of the annexes of kind "1" (defptipder).
    setLinesCarryKind();
}
