// The lookup lists of the credit parameters screen, read at load in a fixed order; each
// refusal closes the screen with its message. A statement that fails refuses with our
// line and the server's text; a list that must have rows refuses when it has none.
#include "crfpparame.h"

#include "clases/controls/cmbingrsql.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Runners.h"
#include "services/SqlErrors.h"

#include <QGuiApplication>
#include <QClipboard>

namespace {

// Fills the screen's combo boxes from the server. A table describes each lookup as data: its
// cursor, statement, bound values, strictness and the combos it feeds. loadLists walks that table
// in order, reads each result into a session cursor and hands it to the combos of the page panels,
// stopping at the first refusal. The surplus block's line and entry type combos come last, from
// cursors read in the same walk, so the panels must be built before. Three further loaders serve
// combos outside the table: the charges, which depend on a credit line, and two concept lists.
const QString kTitle = QStringLiteral("Mensaje del Sistema");

// The values are bits, tested with &: 1 refuses an empty result, 2 puts the entry's own message
// before the server's text when the statement fails, 3 does both. A failed statement closes the
// load under 1, 2 and 3 alike; only Quiet (0) lets it go on.
enum Check { NoRows = 1, Fails = 2, FailsOrNoRows = 3, Quiet = 0 };

// Entries are filled by position, so a new member belongs at the end, and an entry that names
// feeds must also spell out icon, title and clipboard. The message has two uses: alone when there
// are no rows, and as the first line above the server's text when the statement fails.
struct ListRead {
    const char* cursor;
    QString sql;
    Params params;
    int check;
    QString message;           // the refusal text (empty: the server's error alone)
    Dialogs::Icon icon = Dialogs::Icon::Exclamation;
    QString title = kTitle;
    bool clipboard = false;    // the statement is put on the clipboard
    // The second name is the code column. The text column is not named here, because loadLists
    // takes the cursor's first column for it: CbocTipAsient over "SELECT cdesasien, ctipasien" is
    // given the pair cdesasien, ctipasient, with ctipasient again as the last argument.
    std::vector<std::pair<const char*, const char*>> feeds;   // combo, column shown first
};

// The text is the same for each type; what picks the concepts is the value bound to the ? through
// the params of the entry. Change the type there, or the list stays as it was.
QString concepts(const char* type) {
    Q_UNUSED(type);
    return QStringLiteral("SELECT c.cdetaconce, c.ccodconcep, a.ccodtipabo FROM crconcepto c"
                          " JOIN caaboxconc a ON a.ccodconcep = c.ccodconcep WHERE a.ccodtipabo = ?"
                          " ORDER BY c.ccodconcep");
}

// Six cursors run this same statement, so each entry type combo has a list of its own or shares
// one on purpose. The description must stay the first column, since that is the one shown.
QString entryTypes() {
    return QStringLiteral("SELECT cdesasien, ctipasient FROM cotipasien WHERE cutilconta = 'S' ORDER BY ctipasient");
}

const QString kNoTypes = QStringLiteral("No hay tipos de asientos definidos. Favor revisar");
const QString kNoAccountingTypes = QStringLiteral("No hay tipos de asientos contables definidos. Favor revisar");
const QString kNoConcepts = QStringLiteral("No hay tipos de conceptos definidos. Favor revisar");
const QString kNormal = QStringLiteral("No exiten conceptos para el tipo de abono normal. Favor revisar.");
const QString kDebit = QStringLiteral("No exiten conceptos para el tipo de abono Nota de Débito. Favor revisar.");
const QString kNoMovements = QStringLiteral("No hay tipos de movimientos definidos. Favor revisar");

QString cashConcepts(const char* first) {
    return QString::fromUtf8(first) + QStringLiteral("a la siguiente opción: Núcleo de Cajas, Mantenimientos, Abonos por")
           + QStringLiteral("concepto de crédito y verificar que los conceptos creados se en-")
           + QStringLiteral("cuentren con derechos desde esta opción");
}

// The order decides which message the user meets, because the first refusal ends the load.
// CurTipAsient and curLineasCre feed nothing here; they are read for the surplus block, which
// picks them up by cursor name after the loop.
std::vector<ListRead> lists() {
    const Value t0001("0001"), t0009("0009"), t0010("0010"), t0012("0012");
    const QString allConcepts = QStringLiteral("SELECT cdetaconce, ccodconcep FROM crconcepto ORDER BY ccodconcep");
    // One statement serves both directions: bound to "+" it lists the movements for CbocCodMovimi,
    // bound to "-" those for cbocCodMovAnu and CboctipMovrel.
    const QString movements = QStringLiteral(
        "SELECT cnombretip, ccodmovimi FROM detipmovim WHERE coperadora = ? ORDER BY ccodmovimi");
    return {
        {"CurAsien0402", entryTypes(), {}, NoRows, kNoTypes, Dialogs::Icon::Exclamation, kTitle, false,
         {{"CbocTipAsient", "ctipasient"}, {"cmbTipAsieRever", "ctipasient"},
          {"cmbIntDev", "ctipasient"}, {"CmbcTipDevRev", "ctipasient"}}},
        {"CurAsiAnu", entryTypes(), {}, NoRows, kNoTypes, Dialogs::Icon::Exclamation, kTitle, false,
         {{"cbocTipAsiAnu", "ctipasient"}}},
        {"curFormaOrd", QStringLiteral("SELECT cdescforma, cformulfrx FROM crformaord ORDER BY cdescforma"), {}, Fails,
         QStringLiteral("Se produjo una inconsistencia al intentar cargar los formatos de ordenes de compra."),
         Dialogs::Icon::Information, QStringLiteral("Mensaje el sistema"), false, {{"cbocForOrdCom", "cformulfrx"}}},
        {"CurConcepto0402", allConcepts, {}, NoRows, kNoConcepts, Dialogs::Icon::Exclamation, kTitle, false,
         {{"CbocCodConcep", "ccodconcep"}}},
        {"CurConanuref", allConcepts, {}, NoRows, kNoConcepts, Dialogs::Icon::Exclamation, kTitle, false,
         {{"cbocConAnuRef", "ccodconcep"}}},
        {"CurConceFiad", concepts("0001"), {t0001}, Fails, kNormal, Dialogs::Icon::Exclamation, kTitle, false,
         {{"cbocConceFiad", "ccodconcep"}}},
        {"CurConceAdel", concepts("0001"), {t0001}, Fails, kNormal, Dialogs::Icon::Exclamation, kTitle, false,
         {{"cbocConceAdel", "ccodconcep"}}},
        {"CurConIncApr", concepts("0012"), {t0012}, Fails, kDebit, Dialogs::Icon::Exclamation, kTitle, false,
         {{"cbocConIncApr", "ccodconcep"}}},
        {"CurConCuoCre", concepts("0012"), {t0012}, Fails, kDebit, Dialogs::Icon::Exclamation, kTitle, false,
         {{"cbocConCuoCre", "ccodconcep"}}},
        {"CurConIncSal", concepts("0012"), {t0012}, Fails, kDebit, Dialogs::Icon::Exclamation, kTitle, false,
         {{"cbocConIncSal", "ccodconcep"}, {"cbocConDesBen", "ccodconcep"}, {"cbocConAnuDes", "ccodconcep"}}},
        {"CurConceFian", concepts("0001"), {t0001}, Fails, kNormal, Dialogs::Icon::Exclamation, kTitle, false,
         {{"cbocConceFian", "ccodconcep"}}},
        {"CurConceTerc", concepts("0001"), {t0001}, Fails, kNormal, Dialogs::Icon::Exclamation, kTitle, false,
         {{"cbocConceTerc", "ccodconcep"}}},
        {"CurConAnuFia", concepts("0012"), {t0012}, Fails, kDebit, Dialogs::Icon::Exclamation, kTitle, false,
         {{"CbocConAnuFia", "ccodconcep"}}},
        {"CurConAnuCxA", concepts("0012"), {t0012}, Fails, kDebit, Dialogs::Icon::Exclamation, kTitle, false,
         {{"CbocConAnuCxA", "ccodconcep"}}},
        {"CurConAnFian", concepts("0012"), {t0012}, Fails, kDebit, Dialogs::Icon::Exclamation, kTitle, false,
         {{"CbocConAnFian", "ccodconcep"}}},
        {"CurConAnuTer", concepts("0012"), {t0012}, Fails, kDebit, Dialogs::Icon::Exclamation, kTitle, false,
         {{"CbocConAnuTer", "ccodconcep"}}},
        {"CurCustodias0402", QStringLiteral("SELECT cnomcustod, ccodcustod FROM crcodcusto ORDER BY ccodcustod"), {},
         NoRows, QStringLiteral("No hay entidades definidas para la custodia de garantías. Favor revisar"),
         Dialogs::Icon::Exclamation, kTitle, false, {{"CbocCodCustod", "ccodcustod"}}},
        {"CurConcepNormal", concepts("0010"), {t0010}, NoRows,
         cashConcepts("No hay conceptos definidos para créditos normales. Favor referirse"), Dialogs::Icon::Exclamation,
         kTitle, false, {{"CbocConceNorm", "ccodconcep"}}},
        {"CurConcepRapido", concepts("0010"), {t0010}, NoRows,
         cashConcepts("No hay conceptos definidos para créditos rápidos.  Favor referirse"), Dialogs::Icon::Exclamation,
         kTitle, false, {{"CbocConceRapi", "ccodconcep"}}},
        {"CurTipoMovim", movements, {Value("+")}, NoRows, kNoMovements, Dialogs::Icon::Exclamation, kTitle, false,
         {{"CbocCodMovimi", "ccodmovimi"}}},
        {"CurTipoMovAnu", movements, {Value("-")}, NoRows, kNoMovements, Dialogs::Icon::Exclamation, kTitle, false,
         {{"cbocCodMovAnu", "ccodmovimi"}, {"CboctipMovrel", "ccodmovimi"}}},
        {"curGestiones", QStringLiteral("SELECT cdetagesti, ccodigoges FROM crcodgesti ORDER BY ccodigoges"), {},
         FailsOrNoRows, QStringLiteral("No fue posible consultar la tabla de gestiones de cobro"), Dialogs::Icon::Stop,
         QStringLiteral("Mensaje del sistema:"), true, {{"cmbCodigoges", "ccodigoges"}}},
        {"CurConcepanupla", concepts("0009"), {t0009}, Fails, {}, Dialogs::Icon::Stop, kTitle, false,
         {{"cmbcconcanupl", "ccodconcep"}}},
        {"CurTipoAsien", entryTypes(), {}, NoRows, kNoAccountingTypes, Dialogs::Icon::Exclamation, kTitle, false,
         {{"CbocTipAsIGNP", "ctipasient"}}},
        {"CurTipAsiCuo", entryTypes(), {}, NoRows, kNoAccountingTypes, Dialogs::Icon::Exclamation, kTitle, false,
         {{"CbocTipAsiCuo", "ctipasient"}}},
        {"CurTipAsiDif", entryTypes(), {}, NoRows, kNoAccountingTypes, Dialogs::Icon::Exclamation, kTitle, false,
         {{"cbocTipAsiDif", "ctipasient"}}},
        {"CurTipAsient", entryTypes(), {}, NoRows, kNoAccountingTypes, Dialogs::Icon::Exclamation, kTitle, false, {}},
        {"curcrtipaccge", QStringLiteral("SELECT cdescripci, ccodtipacc FROM crtipaccge ORDER BY ccodtipacc"), {}, Quiet,
         {}, Dialogs::Icon::Stop, kTitle, false, {{"cmbccodtipacc", "ccodtipacc"}}},
        {"curPrinProd", QStringLiteral("SELECT cdesdeducc, ccoddeducc FROM decdeducci ORDER BY ccoddeducc"), {},
         FailsOrNoRows, QStringLiteral("No fue posible consultar la tabla de los productos"), Dialogs::Icon::Stop,
         QStringLiteral("Mensaje del sistema:"), false, {{"CboPrinciProd", "ccoddeducc"}}},
        {"curcrcodgesti",
         QStringLiteral("SELECT cdetagesti, ccodigoges FROM crcodgesti WHERE caplicafia <> 'S' ORDER BY ccodigoges"), {},
         Fails, {}, Dialogs::Icon::Stop, kTitle, false, {{"cmbcodgesarre", "ccodigoges"}}},
        {"curProdTercero",
         QStringLiteral("SELECT cdesdeducc, ccoddeducc FROM decdeducci WHERE cmoviterce = 'S' AND csolocredi = 'S'"
                        " ORDER BY ccoddeducc"),
         {}, Fails, {}, Dialogs::Icon::Stop, kTitle, false, {{"CmbProdDesem", "ccoddeducc"}}},
        {"curLineasCre",
         QStringLiteral("SELECT cdetalleli, ccodigolin FROM crcodlinea WHERE cmodcalcin = 'ST' ORDER BY ccodigolin"), {},
         Fails, {}, Dialogs::Icon::Stop, kTitle, false, {}},
        {"Cur_LinCRED", QStringLiteral("SELECT cdetalleli, ccodigolin FROM crcodlinea ORDER BY ccodigolin"), {}, Fails,
         {}, Dialogs::Icon::Stop, kTitle, false, {{"cbmCcodilinGL", "ccodigolin"}}},
        {"Curlaborales", QStringLiteral("SELECT cnombcondl, ccondlabor FROM ascondlabo ORDER BY ccondlabor"), {}, Fails,
         {}, Dialogs::Icon::Stop, kTitle, false, {{"Cmbccondlabor", "ccondlabor"}}},
    };
}

}  // namespace

// sqlqry answers 0 for a failed statement and 2 for one without rows; other results go straight to
// the feeds. On false, the combos of the earlier entries are already filled and the later ones are
// not, so the caller must not go on to show the screen.
bool crfpparame::loadLists() {
    Dialogs& d = Dialogs::current();
    for (const ListRead& r : lists()) {
        const QString name = QString::fromLatin1(r.cursor);
        Cursor& cur = session().cursor(name);
        declareCursor(name);
        const int result = sqlqry(r.sql, r.params, &cur);
        if (result == 0) {
            // The continue skips the feeds as well: after a failure the combo of a Quiet entry
            // gets no row source, yet the screen still opens.
            if (r.check == Quiet) {
                d.message(sqlErrorMessage(db()), QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
                continue;
            }
            // Copied before the dialog is shown, so the statement can be pasted while the message
            // is still open. Only curGestiones asks for it.
            if (r.clipboard && QGuiApplication::clipboard()) QGuiApplication::clipboard()->setText(r.sql);
            // A failed statement: our line (the list's own when it has one), then the server's text.
            const QString text = (r.check & Fails) && !r.message.isEmpty() ? r.message + u'\n' + sqlErrorMessage(db())
                                                                           : sqlErrorMessage(db());
            d.message(text, r.title, r.icon);
            return false;
        }
        // Worked cases: curPrinProd has 3, and 3 & 1 is 1, so an empty table refuses; curFormaOrd
        // has 2, and 2 & 1 is 0, so its combo is simply given an empty list.
        if (result == 2 && (r.check & NoRows)) {
            if (r.clipboard && QGuiApplication::clipboard()) QGuiApplication::clipboard()->setText(r.sql);
            d.message(r.message, r.title, r.icon);
            return false;
        }
        if (result == 2 && name == QLatin1String("curcrtipaccge"))
            d.message(QStringLiteral("No existen tipos de acciones"), QStringLiteral("Mensaje del sistema"),
                      Dialogs::Icon::Stop);
        // A name may stand on two pages (CbocTipAsient on pages 2 and 5): each is fed.
        for (const auto& [combo, code] : r.feeds)
            for (FieldPanel* p : m_form.panels())
                if (auto* c = p->get<cmbingrsql>(QString::fromLatin1(combo))) {
                    const QString codeColumn = QString::fromLatin1(code);
                    // A panel without a combo of that name is passed over, so a feed name that
                    // matches no control raises no message and leaves its box unfed. Keep these
                    // names in step with the page field lists.
                    c->setRowSource(cur, {cur.columns().value(0), codeColumn}, codeColumn);
                }
    }
    // The surplus block's lists: lines without rate and the entry types.
    auto* lines = m_surplus->get<cmbingrsql>(QStringLiteral("cboLineas"));
    // The surplus panel is not among m_form.panels(), so the loop above cannot reach it. The
    // pointer is used without a test: cboLineas must exist in surplusFields().
    lines->setRowSource(session().cursor(QStringLiteral("curLineasCre")),
                        {QStringLiteral("cdetalleli"), QStringLiteral("ccodigolin")}, QStringLiteral("ccodigolin"));
    m_surplus->get<cmbingrsql>(QStringLiteral("cboTipAsient"))
        ->setRowSource(session().cursor(QStringLiteral("CurTipAsient")),
                       {QStringLiteral("cdesasien"), QStringLiteral("ctipasient")}, QStringLiteral("ctipasient"));
    return true;
}

// The charges of a credit line (those computed as a percentage when asked).
void crfpparame::reloadCharges(const QString& line, bool percentageOnly) {
    Cursor& charges = session().cursor(QStringLiteral("CurCargosLin"));
    declareCursor(QStringLiteral("CurCargosLin"));
    QString sql = QStringLiteral("SELECT c.cdetacargo, c.ccodigocar FROM crcarapxli x JOIN crcodcargo c"
                                 " ON c.ccodigocar = x.ccodigocar WHERE x.ccodigolin = ?");
    // The fragment begins with a space because it is glued to the ?. With the flag on, the text
    // ends "WHERE x.ccodigolin = ? AND c.caplicable = 'P' ORDER BY c.ccodigocar".
    if (percentageOnly) sql += QStringLiteral(" AND c.caplicable = 'P'");
    sql += QStringLiteral(" ORDER BY c.ccodigocar");
    // On failure the cursor is reset to the two columns named below, so the combo gets an empty
    // list of the right shape. No message is shown and the caller is not told.
    if (sqlqry(sql, {Value(line)}, &charges) == 0) charges.reset({QStringLiteral("cdetacargo"), QStringLiteral("ccodigocar")});
    m_surplus->get<cmbingrsql>(QStringLiteral("cboCodCargos"))
        ->setRowSource(charges, {QStringLiteral("cdetacargo"), QStringLiteral("ccodigocar")}, QStringLiteral("ccodigocar"));
}

// Answers false only when the statement fails, and without a message, so telling the user is left
// to the caller. No rows still counts as success and gives an empty combo.
bool crfpparame::cargar_concepto_intereses() {
    Cursor list;
    if (sqlqry(QStringLiteral("SELECT c.cdetaconce, c.ccodconcep FROM crconcepto c JOIN caaboxconc a"
                              " ON a.ccodconcep = c.ccodconcep WHERE a.ccodtipabo = '0017' ORDER BY c.cdetaconce"),
               {}, &list) == 0)
        return false;
    m_form.get<cmbingrsql>(QStringLiteral("cboccodconce1"))
        ->setRowSource(list, {QStringLiteral("cdetaconce"), QStringLiteral("ccodconcep")}, QStringLiteral("ccodconcep"));
    return true;
}

// Unlike cargar_concepto_intereses, this one shows its own message on failure, so a caller should
// not add a second. An empty table is not a failure here: it answers true with nothing selected.
bool crfpparame::cargar_conceptos() {
    Cursor& list = session().cursor(QStringLiteral("curconceptos"));
    declareCursor(QStringLiteral("curconceptos"));
    if (sqlqry(QStringLiteral("SELECT cdetaconce, ccodconcep FROM crconcepto"), {}, &list) == 0) {
        Dialogs::current().message(QStringLiteral("No existen conceptos . Favor revisar."), kTitle,
                                   Dialogs::Icon::Exclamation);
        return false;
    }
    auto* combo = m_form.get<cmbingrsql>(QStringLiteral("cboccodconce2"));
    combo->setRowSource(list, {QStringLiteral("cdetaconce"), QStringLiteral("ccodconcep")}, QStringLiteral("ccodconcep"));
    // The statement has no ORDER BY, so the preselected concept is whichever row the server sends
    // first. The count test keeps an empty list from being indexed.
    if (combo->count() > 0) combo->setCurrentIndex(0);
    return true;
}
