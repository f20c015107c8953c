/*
 * Sets up the shared two-list screen for annex kind "1": posting accounts of cocatalogo are the
 * source list, and the maintenance group works on their coanexocue rows.
 */
#include "cofpanecue.h"

#include "clases/maintenance/cmgmantedetalle.h"

cofpanecue::cofpanecue(QWidget* parent) : AnnexTwoListScreen(QStringLiteral("1"), parent) {
    setObjectName(QStringLiteral("cofpanecue"));
    prp_tablaorigen = QStringLiteral("cocatalogo");
    prp_campoorigen = {QStringLiteral("ccuentacon"), QStringLiteral("cdescripci")};
    prp_ordenorigen = QStringLiteral("ccuentacon");
    // Only posting accounts take part in an annex.
    prp_condicionorigen = {QStringLiteral("cauxiliarc = ?"), {QStringLiteral("S")}};
    // The source and the detail table both name this column ccuentacon, so the same name appears
    // in prp_campoorigen and in prp_camptabldet.
    prp_rel_origendetalle = QStringLiteral("ccuentacon");
    group()->propdescritabla = QStringLiteral("Anexos Contables");
    group()->prp_nomtabladet = QStringLiteral("coanexocue");
    group()->prp_camptabldet = {QStringLiteral("ccuentacon"), QStringLiteral("ccodianexo")};
    group()->prp_curdetalles = QStringLiteral("curcoanexocue");
}
