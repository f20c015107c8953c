/*
 * Keeps the persons who may act for a member, from the member's id down to one person's data.
 * Leaving the member box fills cidasociad, loads the member's list into a session cursor and shows
 * its first person. From then on the screen is driven by three flags: m_editing, agregando and
 * tiene_autorizados; modificando_assign() turns them into captions, rights and enabled controls.
 * Two buttons have double roles, add/save and edit/cancel, chosen by m_editing. Reads and writes
 * of persons go through a short-lived AuthorisedPersonStore, while `autorizado` remembers the id
 * of the person last loaded, for cancelling and updating.
 */
#include "cafpautre1.h"

#include "CashdeskCatalogue.h"

#include "clases/controls/RightCheckedButton.h"
#include "clases/controls/TransientNotice.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FormGroup.h"
#include "clases/grid/CursorGrid.h"
#include "clases/search/BUSQUEDAS.h"
#include "core/Dates.h"
#include "services/Audit.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/MemberSearchOrder.h"
#include "services/Runners.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace cashdesk;

namespace {
const QString kScreen = QStringLiteral("cafpautre1");
// The session cursor behind the grid. The grid and the code that looks up rows both use it through
// list(), so a reload changes both together.
const QString kList = QStringLiteral("cur_autorizados_socio");

txttexcarc* textBox(QWidget* parent, const char* name, int length) {
    auto* b = new txttexcarc(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMaxLength(length);
    return b;
}
QLineEdit* readOnly(QWidget* parent, const char* name) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setReadOnly(true);
    return b;
}
}  // namespace

// Builds the controls, lays them out and connects them. No data is read here: the relationships
// and the session cursor come in load(), and the member's list in leaveMember().
cafpautre1::cafpautre1(QWidget* parent) : frmformsimple(parent) {
    setObjectName(kScreen);
    setWindowTitle(QStringLiteral("Autorizados para Retiros"));
    new FormGroup(this);
    const QString word = globals().vpbc_asociado;

    m_member = textBox(this, "txtcidasociad", 20);
    m_member->setValid([this] { return leaveMember(); });
    m_memberSearch = new QPushButton(QStringLiteral("..."), this);
    m_memberSearch->setObjectName(QStringLiteral("cmdBuscaSocio"));
    m_memberName = readOnly(this, "txtcnombreaso");
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(word, this));
    head->addWidget(m_member);
    head->addWidget(m_memberSearch);
    head->addWidget(m_memberName, 1);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pageAutorizados"));
    auto* page1 = new QWidget(m_pages);
    page1->setObjectName(QStringLiteral("pagMantenimiento"));
    auto* page2 = new QWidget(m_pages);
    page2->setObjectName(QStringLiteral("pagListaAutorizados"));
    m_pages->addTab(page1, QStringLiteral("Mantenimiento"));
    m_pages->addTab(page2, QStringLiteral("Autorizados del ") + word);

    m_id = textBox(page1, "txtccedulaaut", 20);
    // Digits only, at most 20. The pattern also accepts an empty box, so a missing id is caught by
    // validar_autorizado() and not here.
    m_id->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,20}")), m_id));
    m_name = textBox(page1, "txtcnombreaut", 50);
    m_relationship = new cmbingrsql(page1);
    m_relationship->setObjectName(QStringLiteral("cmbccodparent"));
    m_address = textBox(page1, "Txtcdireccion", 20);
    m_remarks = textBox(page1, "Txtcobservaci", 20);
    // Display only: a save takes the date from m_createdDate, not from this text, so the two must
    // be set together.
    m_created = readOnly(page1, "txtdfechacrea");
    m_signature = readOnly(page1, "txtcrutafirma");
    m_signatureButton = new QPushButton(QStringLiteral("..."), page1);
    m_signatureButton->setObjectName(QStringLiteral("cmdBuscaFirma"));
    m_signatureButton->setToolTip(QStringLiteral("Buscar ruta de la foto"));
    auto* signature = new QHBoxLayout;
    signature->addWidget(m_signature, 1);
    signature->addWidget(m_signatureButton);
    auto* form = new QFormLayout(page1);
    form->addRow(QStringLiteral("Cédula del autorizado"), m_id);
    form->addRow(QStringLiteral("Nombre del autorizado"), m_name);
    form->addRow(QStringLiteral("Parentesco"), m_relationship);
    form->addRow(QStringLiteral("Dirección"), m_address);
    form->addRow(QStringLiteral("Observaciones"), m_remarks);
    form->addRow(QStringLiteral("Fecha de creación"), m_created);
    form->addRow(QStringLiteral("Ruta de la firma"), signature);

    m_grid = new CursorGrid(page2);
    m_grid->setObjectName(QStringLiteral("gridAutorizados"));
    m_pick = new QPushButton(QStringLiteral("Seleccionar"), page2);
    m_pick->setObjectName(QStringLiteral("Grabar1"));
    auto* listLayout = new QVBoxLayout(page2);
    listLayout->addWidget(m_grid, 1);
    listLayout->addWidget(m_pick, 0, Qt::AlignRight);

    m_add = new RightCheckedButton(QStringLiteral("Agregar"), rights::kInclude, this);
    m_add->setObjectName(QStringLiteral("cmdAgregar"));
    m_edit = new RightCheckedButton(QStringLiteral("Modificar"), rights::kModify, this);
    m_edit->setObjectName(QStringLiteral("cmdEditar"));
    m_delete = new RightCheckedButton(QStringLiteral("Eliminar"), rights::kDelete, this);
    m_delete->setObjectName(QStringLiteral("cmdEliminar"));
    m_delete->setToolTip(QStringLiteral("Eliminar autorizado del asociado"));
    m_search = new QPushButton(QStringLiteral("Buscar"), this);
    m_search->setObjectName(QStringLiteral("cmdBuscar"));
    m_search->setToolTip(QStringLiteral("Buscar autorizado del asociado"));
    m_exit = new QPushButton(QStringLiteral("Salir"), this);
    m_exit->setObjectName(QStringLiteral("cmdSalir"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {static_cast<QPushButton*>(m_add), static_cast<QPushButton*>(m_edit),
                           static_cast<QPushButton*>(m_delete), m_search, m_exit})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(head);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);
    resize(640, 380);

    // The three buttons that change data are connected through allowedClick, not clicked, so their
    // slots run after the button's right check. The other buttons ask no right and use the plain
    // signal.
    connect(m_add, &RightCheckedButton::allowedClick, this, &cafpautre1::addOrSave);
    connect(m_edit, &RightCheckedButton::allowedClick, this, &cafpautre1::editOrCancel);
    connect(m_delete, &RightCheckedButton::allowedClick, this, &cafpautre1::deletePerson);
    connect(m_search, &QPushButton::clicked, this, &cafpautre1::searchPerson);
    connect(m_memberSearch, &QPushButton::clicked, this, &cafpautre1::searchMember);
    connect(m_signatureButton, &QPushButton::clicked, this, &cafpautre1::browseSignature);
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
    // Opens the person highlighted in the list on the maintenance page. Without a current row the
    // id is empty and the screen stays as it is.
    connect(m_pick, &QPushButton::clicked, this, [this] {
        const QString id = listedPerson();
        if (id.isEmpty()) return;
        cargar_autorizado(cidasociad, id);
        m_pages->setCurrentIndex(0);
        setFocusTo(m_edit);
    });
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1) m_grid->setFocus();
    });
    // Esc cancels an edit, or leaves the screen.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The exit button is disabled during an edit and click() does nothing on a disabled button, so
    // Esc has to go to the edit button then, whose role at that moment is to cancel.
    connect(esc, &QShortcut::activated, this, [this] { (m_editing ? static_cast<QPushButton*>(m_edit) : m_exit)->click(); });
}

Cursor& cafpautre1::list() { return session().cursor(kList); }

// The cursor is declared first, as list() looks it up by name afterwards. The relationship combo
// shows the description but yields the code, which is what a person's record carries. The closing
// setModificando(false) puts the buttons in their starting state; with no member chosen, add,
// edit, delete and search are all disabled.
bool cafpautre1::load() {
    declareCursor(kList);
    Cursor relationships;
    if (sqlqry(QStringLiteral("SELECT cdescparen, ccodparent FROM asparentes ORDER BY cdescparen"), {}, &relationships) == 0) {
        showFailedStatement(kScreen, QString(), kSystemTitle);
        return false;
    }
    m_relationship->setRowSource(relationships, {QStringLiteral("cdescparen")}, QStringLiteral("ccodparent"));
    setModificando(false);
    return true;
}

// Refreshes the controls even when `editing` equals the current value. leaveMember() relies on
// this: it passes m_editing unchanged just to apply a new member or a new tiene_autorizados.
void cafpautre1::setModificando(bool editing) {
    m_editing = editing;
    modificando_assign();
}

// The id of the grid's current row, or empty when no row is current or the index lies past the end
// of the cursor. The const_cast is needed because list() is not const; nothing is changed through
// it.
QString cafpautre1::listedPerson() const {
    const QModelIndex at = m_grid->currentIndex();
    Cursor& rows = const_cast<cafpautre1*>(this)->list();
    if (!at.isValid() || at.row() >= rows.rowCount()) return QString();
    return rows.value(at.row(), QStringLiteral("ccedulaaut")).toString().trimmed();
}

// Derives the state of the controls from m_editing, agregando, tiene_autorizados and the member
// box. Set the flags before calling it, since it reads them and is not told of later changes. It
// ends on the maintenance page whatever page was open.
void cafpautre1::modificando_assign() {
    // Must come before the tab is disabled and the page changed: both leave page 1, and then the
    // highlighted row would no longer count. It makes an edit started from the list open the
    // highlighted person.
    if (m_pages->currentIndex() == 1 && !listedPerson().isEmpty()) cargar_autorizado(cidasociad, listedPerson());
    const bool hasMember = !m_member->text().trimmed().isEmpty();
    // The list is closed during an edit, so another person cannot be picked while the boxes hold
    // unsaved text. The member box and its search are locked for the same time, which keeps
    // cidasociad fixed until the save.
    m_pages->setTabEnabled(1, !m_editing && tiene_autorizados);
    m_member->setEnabled(!m_editing);
    m_memberSearch->setEnabled(!m_editing);
    m_add->setText(m_editing ? QStringLiteral("Guardar") : QStringLiteral("Agregar"));
    m_add->setToolTip(m_editing ? QString() : QStringLiteral("Agregar autorizado"));
    m_edit->setText(m_editing ? QStringLiteral("Cancelar") : QStringLiteral("Modificar"));
    m_edit->setToolTip(m_editing ? QStringLiteral("Cancelar Cambios") : QStringLiteral("Modificar autorizado"));
    // The right of an edit is asked when it begins; saving or cancelling it asks none.
    m_add->setRightLevel(m_editing ? 0 : rights::kInclude);
    m_edit->setRightLevel(m_editing ? 0 : rights::kModify);
    m_search->setEnabled(!m_editing && tiene_autorizados);
    // While editing, this button is the cancel button, so it stays enabled even for a member who
    // has no persons yet.
    m_edit->setEnabled(m_editing || (tiene_autorizados && hasMember));
    m_add->setEnabled(hasMember);
    m_delete->setEnabled(hasMember && tiene_autorizados && !m_editing);
    m_exit->setEnabled(!m_editing);
    m_pages->setCurrentIndex(0);
    // The id is the key of the record and can be typed only for a new person. An update takes its
    // key from `autorizado`.
    m_id->setEnabled(m_editing && agregando);
    for (QWidget* w : {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_address), static_cast<QWidget*>(m_remarks),
                       static_cast<QWidget*>(m_relationship), static_cast<QWidget*>(m_signatureButton)})
        w->setEnabled(m_editing);
    if (m_editing && agregando) setFocusTo(m_id);
}

// Resolves the typed id and brings the whole screen to that member. An empty box is allowed and
// clears everything; an unknown id is refused with false after the box is emptied. Each path sets
// cidasociad and tiene_autorizados before setModificando(), which reads the latter. deletePerson()
// and searchMember() call it too, to reload the screen.
bool cafpautre1::leaveMember() {
    // Leaving the list page first keeps modificando_assign() from loading a highlighted person of
    // the former list over what is shown here.
    m_pages->setCurrentIndex(0);
    const QString id = m_member->text().trimmed();
    if (id.isEmpty()) {
        tiene_autorizados = false;
        cidasociad.clear();
        m_memberName->clear();
        limpiar_datos();
        setModificando(m_editing);
        return true;
    }
    AuthorisedPersonStore store(db());
    QString name;
    const AuthorisedPersonStore::Found found = store.member(id, &name);
    if (found == AuthorisedPersonStore::Found::Failed) errorlog::recordLast(kScreen);   // kept for support
    // A failed lookup is logged above and then refused like an unknown member, so the user sees
    // the same message in both cases.
    if (found != AuthorisedPersonStore::Found::Yes) {
        Dialogs::current().message(QStringLiteral("El usuario no está definido"), kSystemTitle, Dialogs::Icon::Information);
        m_member->clear();
        m_memberName->clear();
        cidasociad.clear();
        tiene_autorizados = false;
        limpiar_datos();
        setModificando(m_editing);
        return false;
    }
    cidasociad = id;
    m_memberName->setText(name);
    // Fills list() and sets tiene_autorizados, so it has to run before the test of the list below.
    // A member without persons gets blank boxes; otherwise the first row is shown.
    cargar_gridautorizados();
    if (list().isEmpty())
        limpiar_datos();
    else
        cargar_autorizado(cidasociad, list().value(0, QStringLiteral("ccedulaaut")).toString());
    setModificando(m_editing);
    return true;
}

// Reloads the list for cidasociad and binds the grid to it again. The first row becomes current,
// so listedPerson() has an answer as soon as the list has rows.
bool cafpautre1::cargar_gridautorizados() {
    AuthorisedPersonStore store(db());
    const bool ok = store.list(cidasociad, &list());
    // After a failed read the rows of an earlier member must not remain; an empty list also makes
    // tiene_autorizados false below, which closes the list page.
    if (!ok) list().clear();
    m_grid->setSource(&list());
    m_grid->setColumns({QStringLiteral("ccedulaaut"), QStringLiteral("cnombreaut"), QStringLiteral("cdescparen"),
                        QStringLiteral("cdireccion"), QStringLiteral("cobservaci"), QStringLiteral("crutafirma"),
                        QStringLiteral("dfechacrea")},
                       {QStringLiteral("ID Autorizado"), QStringLiteral("Nombre del autorizado"), QStringLiteral("Parentesco"),
                        QStringLiteral("Dirección"), QStringLiteral("Observaciones"), QStringLiteral("Ruta de la firma"),
                        QStringLiteral("Fecha crea")},
                       {110, 180, 100, 120, 120, 160, 90});
    m_grid->refresh();
    if (!list().isEmpty()) m_grid->setCurrentRow(0);
    tiene_autorizados = !list().isEmpty();
    return ok;
}

// Loads one person into the boxes and remembers the id in `autorizado`, the value that revertir()
// and an update use later. Only a failed read stops it, with the boxes left as they were. A person
// who is not found is no error here: the boxes take what `p` holds.
void cafpautre1::cargar_autorizado(const QString& member, const QString& id) {
    autorizado = id.trimmed();
    AuthorisedPerson p;
    AuthorisedPersonStore store(db());
    const AuthorisedPersonStore::Found f = store.person(member, id, &p);
    if (f == AuthorisedPersonStore::Found::Failed) {
        showFailedStatement(kScreen, QString(), QStringLiteral("Error Ejecutando Instrucción SQL"));
        return;
    }
    m_id->setText(p.id.trimmed());
    m_name->setText(p.name.trimmed());
    m_relationship->setValue(p.relationship.trimmed());
    m_address->setText(p.address.trimmed());
    m_remarks->setText(p.remarks.trimmed());
    m_createdDate = p.created;
    m_created->setText(p.created.isValid() ? dates::toDmy(p.created) : QString());
    m_signature->setText(p.signature.trimmed());
}

// Blanks the boxes for a new person or a member without persons, with today's working date from
// the globals as creation date. `autorizado` is deliberately not touched: cancelling an addition
// uses it to bring back the person shown before.
void cafpautre1::limpiar_datos() {
    for (QLineEdit* b : {static_cast<QLineEdit*>(m_id), static_cast<QLineEdit*>(m_name), static_cast<QLineEdit*>(m_address),
                         static_cast<QLineEdit*>(m_remarks), m_signature})
        b->clear();
    m_relationship->setCurrentIndex(-1);
    m_createdDate = globals().vpbdfechahoy;
    m_created->setText(dates::toDmy(m_createdDate));
}

void cafpautre1::revertir() { cargar_autorizado(cidasociad, autorizado); }

// Checks the boxes before a save and puts the focus on the first one refused. For a new person the
// duplicate check runs first, within the current member only, so the same id may exist under
// another member. A blank id skips that query and is refused just after it.
bool cafpautre1::validar_autorizado() {
    const QString id = m_id->text().trimmed();
    auto refuse = [this](const QString& text, QWidget* focus) {
        Dialogs::current().message(text, kSystemTitle, Dialogs::Icon::Information);
        setFocusTo(focus);
        return false;
    };
    if (agregando && !id.isEmpty()) {
        AuthorisedPersonStore store(db());
        // No target is passed because only the existence of the person matters here.
        const AuthorisedPersonStore::Found f = store.person(cidasociad, id, nullptr);
        if (f == AuthorisedPersonStore::Found::Failed) {
            showFailedStatement(kScreen, QString(), kSystemTitle);
            return false;
        }
        if (f == AuthorisedPersonStore::Found::Yes) return refuse(QStringLiteral("Ya existe un autorizado con la cédula ") + id, m_id);
    }
    if (id.isEmpty()) return refuse(QStringLiteral("Debe incluir la cédula del autorizado"), m_id);
    if (m_name->text().trimmed().isEmpty()) return refuse(QStringLiteral("Debe incluir el nombre del autorizado"), m_name);
    if (m_relationship->value().toString().trimmed().isEmpty())
        return refuse(QStringLiteral("Debe incluir el parentesco del autorizado"), m_relationship);
    return true;
}

// Collects the boxes into a record and hands it to the store. On failure it reports and returns
// false, and the caller then leaves the edit open with the typed data intact.
bool cafpautre1::salvar_autorizado(bool adding) {
    AuthorisedPerson p;
    p.member = cidasociad;
    // When updating, the key is the id that was loaded, not the text of the box.
    p.id = adding ? m_id->text() : autorizado;
    p.name = m_name->text();
    // An update keeps the creation date that was loaded; a person who had none gets today's.
    p.created = m_createdDate.isValid() ? m_createdDate : globals().vpbdfechahoy;
    p.relationship = m_relationship->value().toString();
    p.address = m_address->text();
    p.remarks = m_remarks->text();
    p.signature = m_signature->text();
    AuthorisedPersonStore store(db());
    if (store.save(p, adding, kScreen)) return true;
    showFailedStatement(kScreen, QStringLiteral("No se pudieron guardar los datos del autorizado."),
                        QStringLiteral("Error actualizando datos"));
    return false;
}

// Outside an edit this begins an addition; inside one it saves. A refused check or a failed save
// returns early, so the screen stays in editing mode and the user can correct and retry.
void cafpautre1::addOrSave() {
    if (!m_editing) {
        limpiar_datos();
        // Set before setModificando(), which unlocks the id box and moves the focus to it only
        // when agregando is already true.
        agregando = true;
        if (m_relationship->count() > 0) m_relationship->setCurrentIndex(0);
        setModificando(true);
        return;
    }
    if (!validar_autorizado() || !salvar_autorizado(agregando)) return;
    // Taken before agregando is cleared, as that flag tells which of the two holds the key. It is
    // needed below because reloading the list selects its first row, which need not be the person
    // just saved.
    const QString saved = agregando ? m_id->text().trimmed() : autorizado;
    TransientNotice::show(m_add, QStringLiteral("Datos actualizados correctamente"));
    agregando = false;
    cargar_gridautorizados();
    cargar_autorizado(cidasociad, saved);
    setModificando(false);
    setFocusTo(m_add);
}

// The reload comes first when cancelling, so the typed text is replaced before the boxes are
// locked. Clearing agregando serves both directions: it ends an addition, and it keeps the id
// locked when an edit begins. setModificando() flips m_editing, so the focus line below already
// sees the new state.
void cafpautre1::editOrCancel() {
    if (m_editing) revertir();
    agregando = false;
    setModificando(!m_editing);
    setFocusTo(m_editing ? static_cast<QWidget*>(m_name) : static_cast<QWidget*>(m_add));
}

// Asks first, with No as the default answer, then lets the store decide whether the person may go.
// Of its results only Free continues to the removal; each of the others shows its message and
// returns.
void cafpautre1::deletePerson() {
    if (Dialogs::current().show({QStringLiteral("Realmente desea eliminar el autorizado actual"),
                                 QStringLiteral("Eliminar autorizado"), Dialogs::Icon::Question, Dialogs::YesNo, Dialogs::No})
        != Dialogs::Yes)
        return;
    // On the list page the person meant is the highlighted row, which can differ from the one in
    // the boxes of the first page.
    const QString id = m_pages->currentIndex() == 1 ? listedPerson() : m_id->text().trimmed();
    if (id.isEmpty()) return;
    AuthorisedPersonStore store(db());
    switch (store.canDelete(cidasociad, id)) {
    case AuthorisedPersonStore::DeleteCheck::Failed:
        showFailedStatement(kScreen, QString(), QStringLiteral("Error ejecutando consulta"));
        return;
    case AuthorisedPersonStore::DeleteCheck::HasReceipts:
        Dialogs::current().message(QStringLiteral("No se puede eliminar el autorizado debido a que posee transacciones"),
                                   kSystemTitle, Dialogs::Icon::Information);
        return;
    case AuthorisedPersonStore::DeleteCheck::HasAuthorisations:
        Dialogs::current().message(QStringLiteral("La persona autorizada no puede ser eliminada ya que posee autorizaciones"
                                                  " de retiro"),
                                   QStringLiteral("Control"));
        return;
    case AuthorisedPersonStore::DeleteCheck::Free: break;
    }
    if (!store.remove(cidasociad, id, kScreen)) {
        showFailedStatement(kScreen, QString(), QStringLiteral("Error eliminando autorizado"));
        return;
    }
    TransientNotice::show(m_delete, QStringLiteral("Autorizado eliminado satisfactoriamente"));
    // Runs the member check again to rebuild the screen: the list is reread, the first remaining
    // person is shown, and the list page, edit, delete and search are disabled if nobody is left.
    leaveMember();
}

// Searches only among the persons of the current member, through the bound cidasociad. Closing the
// search without a choice leaves the screen unchanged.
void cafpautre1::searchPerson() {
    BusquedaSpec s{QStringLiteral("caretiross"), QStringLiteral("ccedulaaut,cnombreaut"),
                   QStringLiteral("ID autorizado,Nombre del autorizado"), QStringLiteral("195,300"), 2,
                   QStringLiteral("ccedulaaut"), QStringLiteral("Buscar autorizados del asociado"),
                   QStringLiteral("cidasociad = ?"), {cidasociad}};
    const std::optional<Value> key = BUSQUEDAS::pick(this, s);
    if (!key) return;
    cargar_autorizado(cidasociad, key->toString());
    m_pages->setCurrentIndex(0);
    setFocusTo(m_edit);
}

void cafpautre1::searchMember() {
    const QString id = pickMember(this, QStringLiteral("Código del "));
    if (id.isEmpty()) return;
    m_member->setText(id);
    // Setting the text is not leaving the box, so the member check is called by hand. The focus
    // moves to the add button only when the member was accepted.
    if (leaveMember()) setFocusTo(m_add);
}

// The signature box is read-only, so this is where the user sets its path. The text is what
// salvar_autorizado() later stores, hence the conversion by storedSignaturePath() before it is
// shown.
void cafpautre1::browseSignature() {
    const QString path = Dialogs::current().openFileLabelled(QStringLiteral("Buscar foto usuario"), QString(),
                                                             QStringLiteral("Imágenes (*.bmp *.jpg *.jpeg *.png *.gif)"),
                                                             {QStringLiteral("Buscar foto usuario"), QStringLiteral("Seleccionar")});
    m_signature->setText(storedSignaturePath(path));
}
