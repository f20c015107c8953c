/*
 * Decides whether a member with frozen items may resign. The count from met_validconge comes
 * first: an unreadable count refuses, zero approves at once, and anything above zero needs a key
 * from met_validarsup or, without one, the installed approval screen. The installed screen is one
 * pointer shared by the whole process, with a built-in refusal standing in while it is null.
 */
#include "ResignationApproval.h"

#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"

namespace members::resignation {

namespace {

class UnavailableApproval final : public ResignationApproval {
public:
    bool approve(const QString&) override {
        Dialogs::current().message(unavailableMessage(), QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
        return false;
    }
};

ResignationApproval* g_installed = nullptr;

void queryFailed(Connection& c) {
    errorlog::recordLast(QStringLiteral("asfprenunc"), c);
    Dialogs::current().message(QStringLiteral("Problema al consultar la información del usuario"),
                               QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Information);
}

}  // namespace

ResignationApproval& ResignationApproval::current() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static UnavailableApproval fallback;
    return g_installed ? *g_installed : fallback;
}
void ResignationApproval::install(ResignationApproval* approval) { g_installed = approval; }
QString ResignationApproval::unavailableMessage() {
    return QStringLiteral("La validación del supervisor no está disponible en esta estación; la renuncia de este asociado"
                          " no fue aprobada.");
}

int met_validconge(Connection& c, const QString& member) {
    Cursor rows;
    // The -1 keeps a failed call apart from a count of 0, which would approve.
    if (!ServerCatalog::instance().call(c, QStringLiteral("USP_Sel_Asociados_CargDescongAsoc_Filter"), {member}, &rows))
        return -1;
    return rows.rowCount();
}

QString met_validarsup(Connection& c, const QString& user, bool* failed) {
    Cursor rows;
    *failed = !ServerCatalog::instance().call(c, QStringLiteral("USP_Sel_Asociados_ValidSupAprRenu_Filter"), {user}, &rows);
    // No row, no such column and a blank key all come back empty, which sends the caller on to the
    // supervisor.
    if (*failed || rows.isEmpty() || !rows.hasColumn(QStringLiteral("cclaveusua"))) return {};
    return rows.value(0, QStringLiteral("cclaveusua")).toString().trimmed();
}

bool resignationApproved(Connection& c, const QString& member, const QString& user) {
    const int frozen = met_validconge(c, member);
    if (frozen < 0) {
        queryFailed(c);
        return false;
    }
    if (frozen == 0) return true;
    bool failed = false;
    const QString key = met_validarsup(c, user, &failed);
    // A failed key lookup is reported but does not refuse: the key is then empty, so the
    // supervisor is still asked.
    if (failed) queryFailed(c);
    if (!key.isEmpty()) return true;
    return ResignationApproval::current().approve(member);
}

}  // namespace members::resignation
