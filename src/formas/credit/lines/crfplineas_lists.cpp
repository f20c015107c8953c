// The credit-line screen's look-up lists, read once when it opens. They live in the
// shared set of cursors but belong to the screen: each is declared, so the screen closes
// it when it closes. A failed read leaves its list empty without a message, but for the
// agreement products and suppliers (met_proveedores), whose failure shows the server's
// message.
#include "crfplineas.h"

#include "LineLookups.h"

#include "clases/controls/cmbingrsql.h"

#include "db/DataSession.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Runners.h"
#include "services/SqlErrors.h"

namespace {

// The order of the columns in sql matters to bindList: it shows the first and takes the second as
// the entry's value, so a list meant for a box selects the description first and the code second.
struct List {
    const char* cursor;
    const char* sql;
};

// The two cotipasien entries run the same statement into separate cursors, so each holds its own
// rows. CurParamCon0401 has a single column and can't feed a box through bindList, which asks for
// two.
const List kLists[] = {
    {"CurLiqui0401", "SELECT cdetalleli, ccodigolin FROM crcodlinea ORDER BY ccodigolin"},
    {"CurAsien0401", "SELECT cdesasien, ctipasient FROM cotipasien WHERE cutilconta = 'S' ORDER BY ctipasient"},
    {"CurAsiAnu", "SELECT cdesasien, ctipasient FROM cotipasien WHERE cutilconta = 'S' ORDER BY ctipasient"},
    {"CurDeDeducAso0401", "SELECT cdesdeducc, ccoddeducc FROM decdeducci WHERE cdispocred = 'S' ORDER BY ccoddeducc"},
    {"CurParamCon0401", "SELECT cmodctacon FROM coparametr"},
    {"CurClasi0401", "SELECT cdetaclasi, ccodiclasi FROM crclasilin ORDER BY ccodiclasi"},
    {"CurMoneda0401", "SELECT cdescmoned, ccodmoneda FROM comoneda ORDER BY ccodmoneda"},
    {"CurActividad", "SELECT cdetactivi, ccodactivi FROM crcodactec ORDER BY ccodactivi"},
    {"curBeneficios", "SELECT cdescbenef, ccodibenef FROM asbenefaso WHERE caplicacre = 'S' ORDER BY ccodibenef"},
    {"CurLstStat", "SELECT DISTINCT cnombconda, ccondasoci FROM ascondasoc ORDER BY ccondasoci"},
};

}  // namespace

// A failed read doesn't stop the loop, so the lists after it are still filled. CurLiqui0401 gets
// every line here; readLineLists fills the same cursor again without the line shown.
void crfplineas::loadLists() {
    for (const List& l : kLists) {
        const QString name = QString::fromLatin1(l.cursor);
        declareCursor(name);
        Cursor& c = session().cursor(name);
        if (sqlqry(QString::fromLatin1(l.sql), {}, &c) == 0) c = Cursor();
    }
    // The kinds of items attached to a line, for the page "Derechos".
    declareCursor(QStringLiteral("curderechos0401"));
    Cursor& kinds = session().cursor(QStringLiteral("curderechos0401"));
    kinds = Cursor(QStringList{QStringLiteral("cdescripci"), QStringLiteral("ctabladere"), QStringLiteral("ctabladeta")});
    // Built in memory, not read from the database. The values go in by position, so they must keep
    // the order of the column names above.
    for (const line::RightsKind& k : line::rightsKinds()) kinds.append({k.name, k.table, k.catalogue});
    kinds.first();
    met_proveedores();
}

// Each list is read by itself: a failure empties its cursor, shows the message and goes on, so two
// failures show two messages. A repeated call reads both again.
void crfplineas::met_proveedores() {
    const List lists[] = {
        {"cur_convenioprod", "SELECT cdesdeducc, ccoddeducc FROM decdeducci WHERE cacumcuota = 'N' ORDER BY cdesdeducc"},
        {"cur_proveedores", "SELECT ccompania, ccodprovee FROM cpprovedor WHERE cligacredi = 'S' ORDER BY ccompania"},
    };
    for (const List& l : lists) {
        const QString name = QString::fromLatin1(l.cursor);
        declareCursor(name);
        Cursor& c = session().cursor(name);
        if (sqlqry(QString::fromLatin1(l.sql), {}, &c) == 0) {
            c = Cursor();
            Dialogs::current().message(sqlErrorMessage(db()), QStringLiteral("Mensaje inconsistencia"), Dialogs::Icon::Stop);
        }
    }
}

namespace {

const char* const kFundNone = "000-No hay Fuente de Recursos definida";

}  // namespace

// The box is found by name: column clineliqui gives cboclineliqui. Without such a box, without the
// cursor, or with fewer than two columns, it returns quietly and the box keeps what it had.
void crfplineas::bindList(const QString& column, const QString& cursor) {
    auto* box = qobject_cast<cmbingrsql*>(m_form.widget(QStringLiteral("cbo") + column));
    if (!box || !session().has(cursor)) return;
    const Cursor& rows = session().cursor(cursor);
    const QStringList cols = rows.columns();
    if (cols.size() < 2) return;
    box->setRowSource(rows, {cols.at(0)}, cols.at(1));
}

void crfplineas::readLineLists(const QString& code) {
    const QString liquidation = QStringLiteral("CurLiqui0401");
    declareCursor(liquidation);
    Cursor& others = session().cursor(liquidation);
    // The line itself is left out, so it isn't offered as its own liquidation line.
    if (sqlqry(QStringLiteral("SELECT cdetalleli, ccodigolin FROM crcodlinea WHERE ccodigolin <> ? ORDER BY ccodigolin"),
               {code}, &others) == 0)
        others = Cursor();
    bindList(QStringLiteral("clineliqui"), liquidation);

    const QString funds = QStringLiteral("curFuenteRec");
    declareCursor(funds);
    // Read into a local cursor, because the rows are reshaped before the box gets them.
    Cursor read;
    if (sqlqry(QStringLiteral("SELECT r.ccodifuent, f.cdetafuent FROM crrecuxlin r"
                              " JOIN crfuenrecu f ON f.ccodifuent = r.ccodifuent"
                              " WHERE r.ccodigolin = ? ORDER BY r.ccodifuent"),
               {code}, &read) == 0)
        read = Cursor();
    Cursor list(QStringList{QStringLiteral("cdetafuent"), QStringLiteral("ccodifuent")});
    // Appended before the rows read, so "000" comes first and is there even when the line has no
    // sources or the read failed.
    list.append({QString::fromLatin1(kFundNone), QStringLiteral("000")});
    for (int r = 0; r < read.rowCount(); ++r) {
        const QString c = read.value(r, QStringLiteral("ccodifuent")).toString().trimmed();
        // The code is trimmed for both columns: "012 " with "Ahorros" is shown as "012-Ahorros"
        // and has the value "012".
        list.append({c + u'-' + read.value(r, QStringLiteral("cdetafuent")).toString().trimmed(), c});
    }
    list.first();
    // bindList looks the cursor up by name in the session, so the finished list must be stored
    // before that call.
    session().cursor(funds) = list;
    bindList(QStringLiteral("ccodifuent"), funds);
}
