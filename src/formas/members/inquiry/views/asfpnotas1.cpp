/*
 * Lists a member's notes and adds new ones from an entry row under the grid. load() keeps the
 * member id in m_member, fills the kinds and then reads the notes; addNote() relies on that id and
 * those kinds, so it comes after a successful load(). Both go through readNotes() to refill the
 * grid and through fail() to report a refused statement.
 */
#include "asfpnotas1.h"

#include "MemberNotesStore.h"

#include "clases/forms/ViewScreenLayout.h"
#include "clases/grid/CursorGrid.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace inquiry::views {

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
const QString kTitle = QStringLiteral("Mensaje");
}  // namespace

asfpnotas1::asfpnotas1(QWidget* parent) : frmformsimple(parent) {
    setObjectName(QStringLiteral("asfpnotas1"));
    setKeepsOwnCaption(true);   // opened by the inquiry: not a menu option's caption
    setWindowTitle(s("Editor de Mensajes"));
    m_head = new QLabel(this);
    m_head->setObjectName(QStringLiteral("lblAsociado"));
    // Grid and entry row share one container because layOut() takes a single body widget.
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    m_grid = new CursorGrid(body);
    m_grid->setObjectName(QStringLiteral("grdMensajes"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setColumns({s("dfechacrea"), s("cdescripci"), s("cdetallege"), s("cidusuario"), s("dfechavenc")},
                       {s("Fecha"), s("Trámite"), s("Mensaje"), s("Usuario"), s("Vence")}, {90, 130, 330, 90, 90});
    for (const char* c : {"dfechacrea", "dfechavenc"}) m_grid->rows()->setKind(s(c), CursorTableModel::Kind::Date);
    m_grid->setSource(&m_notes);
    column->addWidget(m_grid, 1);
    auto* entry = new QHBoxLayout;
    m_kind = new QComboBox(body);
    m_kind->setObjectName(QStringLiteral("cboTramite"));
    m_text = new QLineEdit(body);
    m_text->setObjectName(QStringLiteral("txtMensaje"));
    m_text->setMaxLength(250);
    m_add = new QPushButton(s("&Agregar"), body);
    m_add->setObjectName(QStringLiteral("cmdAgregar"));
    entry->addWidget(new QLabel(s("Trámite"), body));
    entry->addWidget(m_kind);
    entry->addWidget(new QLabel(s("Mensaje"), body));
    entry->addWidget(m_text, 1);
    entry->addWidget(m_add);
    column->addLayout(entry);
    // The lambda drops the bool result, which addNote() returns for callers in code.
    connect(m_add, &QPushButton::clicked, this, [this] { addNote(); });
    m_exit = view_screen::layOut(this, m_head, body);
    m_add->setDefault(true);   // Enter in the text adds the note
    resize(780, 340);
}

// Logs and shows the connection's current error under our line, so call it right after the
// statement that failed. It returns false so that callers can write "return fail(...)".
bool asfpnotas1::fail(const QString& ours) {
    errorlog::recordLast(objectName(), db());
    Dialogs::current().message(ours + u'\n' + sqlErrorMessage(db()), kTitle, Dialogs::Icon::Stop);
    return false;
}

bool asfpnotas1::readNotes() {
    if (!readAllMemberNotes(db(), m_member, &m_notes)) return fail(s("No se pudieron leer los mensajes del asociado."));
    m_grid->refresh();
    return true;
}

bool asfpnotas1::load() {
    // Kept for later, since addNote() and readNotes() work from m_member and not from the
    // arguments.
    m_member = arguments().value(0).trimmed();
    if (m_member.isEmpty()) return false;
    Cursor kinds;
    if (!db().execTolerant(QStringLiteral("SELECT ccodtipacc, cdescripci FROM crtipaccge ORDER BY ccodtipacc"), {}, &kinds))
        return fail(s("No se pudieron leer los tipos de trámite."));
    for (int r = 0; r < kinds.rowCount(); ++r) {
        const QString code = kinds.value(r, "ccodtipacc").toString().trimmed();
        // The label joins code and description, while the trimmed code alone goes in as item data,
        // which is what addNote() stores.
        m_kind->addItem(code + s(" - ") + kinds.value(r, "cdescripci").toString().trimmed(), code);
    }
    if (!readNotes()) return false;
    m_head->setText(m_member);
    m_text->setFocus();
    return true;
}

bool asfpnotas1::addNote() {
    const QString text = m_text->text().trimmed();
    // The index is -1 when the combo has no items, as when crtipaccge returned no rows.
    if (m_kind->currentIndex() < 0) {
        Dialogs::current().message(s("Elija el tipo de trámite del mensaje"), kTitle, Dialogs::Icon::Exclamation);
        return false;
    }
    if (text.isEmpty()) {
        Dialogs::current().message(s("Digite el texto del mensaje"), kTitle, Dialogs::Icon::Exclamation);
        m_text->setFocus();
        return false;
    }
    const GlobalState& g = globals();
    // The note takes the session's working date, or the computer's date if that one is not valid.
    // The closing QDate() is an invalid expiry, so the note stays in force.
    NewMemberNote note{m_member, m_kind->currentData().toString(), text, g.vpbc_codusuario,
                       g.vpbdfechahoy.isValid() ? g.vpbdfechahoy : QDate::currentDate(), QDate()};
    if (!addMemberNote(db(), note)) return fail(s("No se pudo guardar el mensaje del asociado."));
    // Cleared after the save succeeded, so a refused note leaves its text in the box for another
    // try.
    m_text->clear();
    // The note is already stored here, so a failed reread shows its own message but the result
    // remains true.
    readNotes();
    m_text->setFocus();
    return true;
}

}  // namespace inquiry::views
