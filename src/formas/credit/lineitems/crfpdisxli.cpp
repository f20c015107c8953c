/*
 * Edits the availability of a credit line, either as a percentage per product in a grid or as a
 * percentage of the salary. load() prepares the session cursors and the grid, the maintenance
 * group calls back as lines are shown, and editLine, met_actuobjsmod and chooseKind lead from
 * browsing to editing one of the two kinds. The grid, the save and the delete share one session
 * cursor of product rows, while m_stored and m_storedRows keep the line as last shown, to describe
 * its state before a change. A save that passes its checks ends by cancelling the edit, which
 * returns to browsing.
 */
#include "crfpdisxli.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/forms/FieldPanel.h"
#include "clases/grid/EditingGrid.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/print/Prints_Reportes.h"
#include "clases/search/BUSQUEDAS.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Installation.h"
#include "services/Runners.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <functional>

namespace avail = credit::lineavailability;

namespace {

const QString kScreen = QStringLiteral("crfpdisxli");
const QString kList = QStringLiteral("CurDisProduc0406");
// The offered products are held twice, for the list of the code column and for that of the product
// column; chooseProduct looks codes up in the first.
const QString kByCode = QStringLiteral("CurProduCod0406");
const QString kByName = QStringLiteral("CurProduDes0406");
const QString kSystem = QStringLiteral("Mensaje del Sistema");
const QString kCode = QStringLiteral("cproductos");
const QString kName = QStringLiteral("cdesdeducc");
const QString kPercent = QStringLiteral("npordispon");
const QString kGridTip = QStringLiteral("Con click derecho permite borrar el producto");

// A cell of the code or the product column as a list of the products: by code showing
// code and description, by description showing the description. Choosing one hands the
// product's code to the screen, which fills both columns of the row.
class ProductListDelegate : public QStyledItemDelegate {
public:
    // The cursor is only pointed to, so it must outlive the delegate. Its rows are read each time
    // an editor opens, not here.
    ProductListDelegate(const Cursor* products, bool byName, std::function<void(int, const QString&)> chosen,
                        QObject* parent)
        : QStyledItemDelegate(parent), m_products(products), m_byName(byName), m_chosen(std::move(chosen)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* box = new QComboBox(parent);
        box->setObjectName(m_byName ? QStringLiteral("cmbproducto") : QStringLiteral("cmbcodigo"));
        for (int r = 0; r < m_products->rowCount(); ++r) {
            const QString code = m_products->value(r, kCode).toString().trimmed();
            const QString name = m_products->value(r, kName).toString().trimmed();
            // The code travels as the item's data, so both lists hand back the same key: code 12
            // named Ahorro shows as "12 - Ahorro" in one and "Ahorro" in the other, and either
            // returns 12.
            box->addItem(m_byName ? name : code + QStringLiteral(" - ") + name, code);
        }
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        // The row's code in column 0 picks the item even when the product column is edited, so two
        // products with the same description are told apart. A blank or unknown code gives -1 and
        // the list opens with nothing chosen.
        const int at = box->findData(index.siblingAtColumn(0).data(Qt::DisplayRole).toString().trimmed());
        box->setCurrentIndex(at);
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        // The model is not written here: the callback fills code and description together. With
        // nothing chosen the row stays as it was.
        if (box->currentIndex() >= 0) m_chosen(index.row(), box->currentData().toString());
    }

private:
    const Cursor* m_products;
    bool m_byName;
    std::function<void(int, const QString&)> m_chosen;
};

}  // namespace

crfpdisxli::crfpdisxli(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(kScreen);
    setWindowTitle(QStringLiteral("Disponibilidad por Producto"));

    auto* head = new QWidget(this);
    m_head = new FieldPanel(head, {
        {.name = QStringLiteral("txtcdetalleli"), .caption = QStringLiteral("Línea de Crédito"), .length = 30},
        {.name = QStringLiteral("opgtipodisp"), .caption = QStringLiteral("Tipo de disponibilidad a procesar"),
         .kind = FieldKind::Option, .options = {QStringLiteral("Productos"), QStringLiteral("Salario")}},
    });
    m_line = m_head->get<QLineEdit>(QStringLiteral("txtcdetalleli"));
    m_line->setReadOnly(true);
    m_kindOption = m_head->get<optiongroupqx>(QStringLiteral("opgtipodisp"));

    auto* gridLabel = lbtetiquet::create(this, "lbtdisponibles", "Disponibilidades por Productos");
    m_grid = new EditingGrid(this);
    m_grid->setObjectName(QStringLiteral("grdproductos"));
    // Qt delivers mouse presses to the viewport, not to the view around it, so the filter for the
    // right click has to sit there.
    m_grid->viewport()->installEventFilter(this);

    auto* bottom = new QWidget(this);
    m_salaryPanel = new FieldPanel(bottom, {
        {.name = QStringLiteral("txtndispxsala"), .caption = QStringLiteral("% Disponibilidad por Salario"),
         .kind = FieldKind::Amount, .mask = QStringLiteral("9999.99")},
        {.name = QStringLiteral("opgclinsalbru"), .caption = QStringLiteral("Utiliza salario"),
         .kind = FieldKind::Option, .options = {QStringLiteral("Bruto"), QStringLiteral("Neto")}},
        {.name = QStringLiteral("chkcmuesdispo"), .caption = QStringLiteral("Mostrar en consulta de disponibilidad"),
         .kind = FieldKind::Check},
        {.name = QStringLiteral("txtnsobregiro"),
         .caption = QStringLiteral("Monto permitido de sobregiro para TERMOVALDA o Compra en Comercio:"),
         .kind = FieldKind::Amount, .mask = QStringLiteral("999,999,999.99")},
    });
    m_salary = m_salaryPanel->get<txtdetalle>(QStringLiteral("txtndispxsala"));
    m_basis = m_salaryPanel->get<optiongroupqx>(QStringLiteral("opgclinsalbru"));
    m_show = m_salaryPanel->get<checkboxqx>(QStringLiteral("chkcmuesdispo"));
    m_overdraft = m_salaryPanel->get<txtdetalle>(QStringLiteral("txtnsobregiro"));
    auto atOrAboveZero = [](txtdetalle* box, const QString& message) {
        // The check runs long after this helper has returned, so it keeps its own copies of the
        // pointer and the message. 0 passes and -0.01 is refused.
        box->setValid([box, message] {
            if (!box->value().isNegative()) return true;
            Dialogs::current().message(message, kSystem, Dialogs::Icon::Exclamation);
            return false;
        });
    };
    atOrAboveZero(m_salary, QStringLiteral("Disponibilidad debe ser un valor mayor o igual a cero"));
    atOrAboveZero(m_overdraft, QStringLiteral("El monto digitado debe ser un valor mayor o igual a cero"));

    m_group = new cmgmantenimie(this);
    m_group->setObjectName(QStringLiteral("Cmgmantenimie1"));
    m_group->setCallbacks(this);
    m_group->propnombretabla = QStringLiteral("crcodlinea");
    m_group->prop_ordentabla = {QStringLiteral("ccodigolin")};
    m_group->propdescritabla = QStringLiteral("Línea de Crédito");
    m_group->propgenerotabla = QStringLiteral("F");
    // New creates no line here: like Modify it edits the line shown, and its flag only makes
    // chooseKind add a blank product row.
    m_group->setClickHandler(MaintenanceGroup::New, [this] { editLine(true); });
    m_group->setClickHandler(MaintenanceGroup::Modify, [this] { editLine(false); });
    m_group->setClickHandler(MaintenanceGroup::Save, [this] { saveLine(); });
    m_group->setClickHandler(MaintenanceGroup::Delete, [this] { deleteRows(); });

    connect(m_kindOption, &optiongroupqx::userChanged, this, [this] { chooseKind(m_kindOption->value()); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(head);
    layout->addWidget(gridLabel);
    layout->addWidget(m_grid, 1);
    layout->addWidget(bottom);
    layout->addWidget(m_group);
    // The tab order follows the layout from top to bottom: header, grid, salary panel, then the
    // group's buttons.
    m_head->chainTabOrder(m_grid);
    setTabOrder(m_grid, m_salaryPanel->order().value(0));
    m_salaryPanel->chainTabOrder(m_group->button(MaintenanceGroup::First));
    resize(640, 520);
}

// Callers get the shared cursor itself, not a copy, so a change made through it is what the grid
// shows after a refresh.
Cursor& crfpdisxli::list() { return session().cursor(kList); }

bool crfpdisxli::load() {
    list().reset(avail::listColumns());
    // Unreadable product lists stay empty: the screen still shows the lines.
    if (!avail::readOffered(db(), false, &session().cursor(kByCode))) session().cursor(kByCode).reset({kCode, kName});
    // The reset gives the empty cursor the two columns that the list delegate and chooseProduct
    // ask for by name.
    if (!avail::readOffered(db(), true, &session().cursor(kByName))) session().cursor(kByName).reset({kCode, kName});
    const Installation in = Installation::current();
    // Both the column and the client are required. The flag then decides whether the amount is
    // read, shown, enabled, checked and passed to the save, and met_ejeciniciar uses it to build
    // the column list, so load() has to run before it.
    m_overdraftShown =
        in.hasColumn(QStringLiteral("crcodlinea"), QStringLiteral("nsobregiro")) && in.isClient({"0101"});
    m_salaryPanel->setShown(QStringLiteral("txtnsobregiro"), m_overdraftShown);
    m_grid->setSource(&list());
    setListColumns(false);
    CursorTableModel* model = m_grid->rows();
    // Only the percentage is tested: 0 is refused and 0.01 accepted. Code and product pass
    // straight through, as they come from the lists.
    model->setEditCheck([](int, const QString& field, const Value& v) {
        if (field != kPercent || v.toDecimal().signum() > 0) return true;
        Dialogs::current().message(QStringLiteral("Valor porcentual de disponibilidad debe ser mayor a cero"), kSystem,
                                   Dialogs::Icon::Exclamation);
        return false;
    });
    return true;
}

void crfpdisxli::met_ejeciniciar() {
    m_group->propcampostabla = {QStringLiteral("ccodigolin"), QStringLiteral("cdetalleli"), QStringLiteral("ndispxsala"),
                                QStringLiteral("csalagloba"), QStringLiteral("clinsalbru"), QStringLiteral("cmuesdispo")};
    if (m_overdraftShown) m_group->propcampostabla << QStringLiteral("nsobregiro");
    met_inibarmante();
}

void crfpdisxli::met_inibarmante() {
    // Lines with global availability take their shares from the products themselves.
    m_group->vpbc_filtrdatos = {QStringLiteral("cdiscreglo = ?"), {QStringLiteral("N")}};
}

// The key is returned as read, without trimming, so later queries compare it with the same text
// the table gave. Without a current row it is empty.
QString crfpdisxli::lineKey() const {
    const Cursor& r = m_group->row();
    return r.eof() ? QString() : r.value(QStringLiteral("ccodigolin")).toString();
}

// Switches the grid between reading and editing. It is called with true only once products are
// chosen, and with false at load and when the controls are turned off.
void crfpdisxli::setListColumns(bool lists) {
    m_grid->setColumns(avail::listColumns(),
                       {QStringLiteral("Código"), QStringLiteral("Producto"), QStringLiteral("% disponibilidad")},
                       {90, 300, 120});
    CursorTableModel* model = m_grid->rows();
    model->setKind(kPercent, CursorTableModel::Kind::Amount, 2);
    model->setEditable(kCode, lists);
    model->setEditable(kName, lists);
    model->setEditable(kPercent, lists);
    auto chosen = [this](int row, const QString& code) { chooseProduct(row, code); };
    for (int c = 0; c < 2; ++c) {
        // Qt views do not own their delegates. The old one is fetched before it is replaced and
        // deleted afterwards, or each switch to editing would leave two more alive until the grid
        // goes. On the first call there may be none, and deleting null does nothing.
        QAbstractItemDelegate* old = m_grid->itemDelegateForColumn(c);
        m_grid->setItemDelegateForColumn(
            c, lists ? new ProductListDelegate(&session().cursor(c == 0 ? kByCode : kByName), c == 1, chosen, m_grid)
                     : nullptr);
        delete old;
    }
    m_grid->setEditTriggers(lists ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
}

void crfpdisxli::chooseProduct(int row, const QString& code) {
    Cursor& rows = list();
    const Cursor& products = session().cursor(kByCode);
    for (int r = 0; r < products.rowCount(); ++r)
        if (products.value(r, kCode).toString().trimmed() == code) {
            // Code and description change together, so the two columns cannot name different
            // products. A code that is not among the products leaves the row alone.
            rows.replace(row, kCode, Value(code));
            rows.replace(row, kName, Value(products.value(r, kName).toString().trimmed()));
        }
    m_grid->rows()->refreshRow(row);
}

void crfpdisxli::showList() {
    m_grid->refresh();
    if (!list().isEmpty()) m_grid->setCurrentRow(0);
}

// ---------------------------------------------------------------------------- callbacks

void crfpdisxli::met_inicializa() {
    m_line->clear();
    m_show->setChecked(true);
    m_salary->setValue(Decimal());
    m_basis->setValue(1);
    m_overdraft->setValue(Decimal());
    list().reset(avail::listColumns());
    // The copies are taken after the controls are set, because settingsShown() reads the controls;
    // taken earlier they would describe the previous line.
    m_storedRows = list();
    m_stored = settingsShown();
    showList();
}

void crfpdisxli::met_actuobjssql() {
    const Cursor& r = m_group->row();
    if (r.eof()) {
        met_inicializa();
        return;
    }
    m_line->setText(r.value(QStringLiteral("cdetalleli")).toString().trimmed());
    m_salary->setValue(r.value(QStringLiteral("ndispxsala")).toDecimal());
    // Only B shows as gross, option 1; another value, blank included, shows as net, option 2.
    // settingsShown() maps 1 back to B and the rest to N.
    m_basis->setValue(r.value(QStringLiteral("clinsalbru")).toString().trimmed() == QLatin1String("B") ? 1 : 2);
    m_show->setChecked(r.value(QStringLiteral("cmuesdispo")).toString().trimmed() == QLatin1String("S"));
    // Where the amount is not shown its column is not among those read, so the box gets zero
    // instead of a value from the row.
    m_overdraft->setValue(m_overdraftShown ? r.value(QStringLiteral("nsobregiro")).toDecimal() : Decimal());
    if (!avail::readRows(db(), lineKey(), &list())) {
        prc_menerrorsql();
        // After a failed read the list is emptied, so that products of the line shown before do
        // not stay under this one.
        list().reset(avail::listColumns());
    }
    m_storedRows = list();
    m_stored = settingsShown();
    showList();
}

void crfpdisxli::editLine(bool startedWithNew) {
    // Kept beyond this call: chooseKind reads it later, when the user has picked products.
    m_startedWithNew = startedWithNew;
    // Both edit the line shown, so both need the right to modify it.
    m_group->runButton(MaintenanceGroup::Modify);
}

void crfpdisxli::met_actuobjsmod() {
    // Removals belong to one edit. Left set from an earlier one, the flag would make a later save
    // treat an untouched empty list as emptied by the user.
    m_rowsRemoved = false;
    // The edit starts with no kind chosen and the grid off; the user has to pick products or
    // salary before those controls open.
    m_kind = NoKind;
    m_grid->setEnabled(false);
    m_kindOption->setEnabled(true);
    m_kindOption->setOptionEnabled(Products, true);
    m_kindOption->setOptionEnabled(Salary, true);
    m_overdraft->setEnabled(m_overdraftShown);
    setFocusTo(m_kindOption->option(Products));
}

void crfpdisxli::chooseKind(int kind) {
    if (kind != Products && kind != Salary) return;
    m_kind = kind;
    m_kindOption->setValue(kind);
    // The choice holds for the whole edit: both options close here and open again only when
    // met_actuobjsmod starts the next one.
    m_kindOption->setOptionEnabled(Products, false);
    m_kindOption->setOptionEnabled(Salary, false);
    m_show->setEnabled(true);
    if (kind == Products) {
        m_grid->setEnabled(true);
        m_grid->setToolTip(kGridTip);
        setListColumns(true);
        // With three products stored, Modify keeps three rows and goes to the last, index 2; New
        // adds a blank fourth and goes to index 3. A line with no products gets the blank row
        // either way, so there is always a row to type in.
        if (list().isEmpty() || m_startedWithNew) list().append({Value(QString()), Value(QString()), Value(Decimal())});
        m_grid->refresh();
        m_grid->setCurrentRow(list().rowCount() - 1);
        m_grid->setCurrentIndex(m_grid->rows()->index(list().rowCount() - 1, 0));
        setFocusTo(m_grid);
    } else {
        m_salary->setEnabled(true);
        m_salary->setReadOnly(false);
        m_basis->setEnabled(true);
        setFocusTo(m_salary);
    }
}

void crfpdisxli::met_desactvobjs() {
    m_kind = NoKind;
    m_kindOption->setValue(0);
    m_kindOption->setEnabled(false);
    // An edit still open is dropped before setListColumns(false) deletes the delegate its editor
    // came from.
    m_grid->revertPendingEdit();
    m_grid->setEnabled(false);
    m_grid->setToolTip(QString());
    setListColumns(false);
    m_salary->setEnabled(false);
    m_show->setEnabled(false);
    m_basis->setEnabled(false);
    m_overdraft->setEnabled(false);
}

bool crfpdisxli::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonPress && m_kind == Products &&
        m_grid->isEnabled()) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // The position is relative to the viewport, which is what indexAt expects. A click
            // below the last row hits no cell, and the current row is used instead.
            const QModelIndex at = m_grid->indexAt(mouse->position().toPoint());
            askRemoveRow(at.isValid() ? at.row() : m_grid->currentRow());
            // The press stops here, so the grid does not handle the same click as well.
            return true;
        }
    }
    return frmsimplenor::eventFilter(watched, event);
}

void crfpdisxli::askRemoveRow(int row) {
    // An empty list ends here for whatever row comes in, before the user is asked anything.
    if (row < 0 || row >= list().rowCount()) return;
    if (!Dialogs::current().question(QStringLiteral("¿Desea borrar producto?"), QStringLiteral("Confirmación"),
                                     Dialogs::YesNo, Dialogs::No, Dialogs::Icon::Question))
        return;
    // The open edit is dropped before the row goes, since the rows below move up: after removing
    // row 1 of 0, 1 and 2, the old row 2 is row 1 and could receive a value typed for the removed
    // one.
    m_grid->revertPendingEdit();
    list().remove(row);
    m_rowsRemoved = true;
    showList();
}

// ---------------------------------------------------------------------------- save and delete

avail::LineSettings crfpdisxli::settingsShown() const {
    // Reads the controls, not the row, and serves both the copy kept at loading and the save, so
    // the states before and after are described in the same terms. The overdraft keeps its default
    // where it is not shown.
    avail::LineSettings s;
    s.salaryPercent = m_salary->value();
    s.salaryBasis = m_basis->value() == 1 ? QStringLiteral("B") : QStringLiteral("N");
    s.show = m_show->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    if (m_overdraftShown) s.overdraft = m_overdraft->value();
    return s;
}

void crfpdisxli::saveLine() {
    if (m_group->mode() == MaintenanceGroup::Mode::Browse) return;
    // The cell still being edited is written to the list first; otherwise its value would be
    // missing from both the row check and the save.
    m_grid->commitPendingEdit();
    Dialogs& d = Dialogs::current();
    // The rows are checked only in a product edit. While the salary is edited the grid is disabled
    // and the rows are as they were read.
    if (m_kind == Products && !list().isEmpty()) {
        const QString refusal = avail::checkRows(list());
        if (!refusal.isEmpty()) {
            d.message(refusal, kSystem, Dialogs::Icon::Exclamation);
            // The refusals return with the edit still open, so the user can correct the value
            // without typing the rest again.
            return;
        }
    }
    // The boxes refuse these on leaving; a save reached without leaving them refuses too.
    if (m_salary->value().isNegative()) {
        d.message(QStringLiteral("Disponibilidad debe ser un valor mayor o igual a cero"), kSystem,
                  Dialogs::Icon::Exclamation);
        return;
    }
    if (m_overdraftShown && m_overdraft->value().isNegative()) {
        d.message(QStringLiteral("El monto digitado debe ser un valor mayor o igual a cero"), kSystem,
                  Dialogs::Icon::Exclamation);
        return;
    }
    const avail::LineSettings now = settingsShown();
    // Rows in the list count as products to save even in a salary edit. An empty list counts only
    // if a row was removed in this edit, so that taking off the last product reaches the save,
    // while a line that had none is left without product work.
    const bool products = !list().isEmpty() || m_rowsRemoved;
    QString error;
    // The text before comes from the copies made when the line was shown, the text after from the
    // controls and the list as they are now.
    const avail::SaveOutcome outcome =
        avail::save(db(), kScreen, lineKey(), now, products, list(), avail::describe(m_stored, m_storedRows),
                    avail::describe(now, list()), &error);
    if (outcome == avail::SaveOutcome::Failed) d.message(error, QStringLiteral("Mensaje de error"), Dialogs::Icon::Stop);
    if (outcome == avail::SaveOutcome::SavedGlobal)
        d.message(QStringLiteral("Esta línea maneja disponibilidad Global, por lo que no se le pueden asignar productos "
                                 "para el cálculo del disponible."),
                  QStringLiteral("CONTROL"), Dialogs::Icon::Information);
    // Back to browsing with the line as stored, whatever the outcome.
    m_group->runButton(MaintenanceGroup::Cancel);
    setFocusTo(m_group->button(MaintenanceGroup::New));
}

void crfpdisxli::deleteRows() {
    if (m_group->row().eof()) return;
    Dialogs& d = Dialogs::current();
    if (list().isEmpty()) {
        d.message(QStringLiteral("No hay disponibilidades que borrar"), kSystem, Dialogs::Icon::Exclamation);
        return;
    }
    const auto& g = globals();
    // The right is checked before the confirmation, so a user without it is never asked. The
    // denial is logged with the line's stored state and then shown.
    if (!mayUseOption(d, g.vpbc_codusuario, m_group->prp_codigoingre, rights::kDelete, [&] {
            pro_bitacora(avail::describe(m_stored, m_storedRows), QStringLiteral("SIN DERECHO A BORRAR"),
                         audit::kRightDenied, kScreen);
            d.message(QStringLiteral("No posee derechos de Borrar ") + m_group->propdescritabla,
                      QStringLiteral("Mensaje de Derechos de Usuario"), Dialogs::Icon::Stop);
        }))
        return;
    if (!d.question(QStringLiteral("Desea borrar todas las disponibilidades de la línea"), QStringLiteral("Confirmación"),
                    Dialogs::YesNo, Dialogs::No, Dialogs::Icon::Question)) {
        // Declining leads to the other way of deleting: a single product goes by right click while
        // the line is being modified.
        d.message(QStringLiteral("Si desea borrar una disponibilidad específica, ingrese al modo de\n"
                                 "  modificación y con click derecho seleccione el rango a borrar"),
                  QStringLiteral("Tip de ayuda del sistema"), Dialogs::Icon::Exclamation);
        return;
    }
    QString error;
    if (!avail::deleteRows(db(), kScreen, lineKey(), avail::describe(m_stored, m_storedRows), &error)) {
        d.message(error, QStringLiteral("Mensaje de error"), Dialogs::Icon::Stop);
        return;
    }
    // Goes to the same line again by its key, the way a search result is applied, now that its
    // products are deleted.
    m_group->met_actbusqueda({Value(lineKey())});
}

// ---------------------------------------------------------------------------- search and print

void crfpdisxli::onSearch() {
    BusquedaSpec s;
    s.prp_nombtabla = QStringLiteral("crcodlinea");
    s.prp_tiposbusq = QStringLiteral("ccodigolin,cdetalleli");
    s.prp_encabezados = QStringLiteral("Código de Línea,Detalle de la Línea");
    s.prp_anchos = QStringLiteral("195,300");
    s.prp_columnas = 2;
    s.prp_campollave = QStringLiteral("ccodigolin");
    s.prp_titbusqueda = QStringLiteral("Buscar Línea de Crédito");
    // The same condition as in met_inibarmante; without it the search would offer lines that the
    // group's filter leaves out.
    s.prp_filtrardatos = QStringLiteral("cdiscreglo = ?");
    s.prp_filtrarparams = {QStringLiteral("N")};
    // If nothing is picked the line shown stays.
    if (const auto key = BUSQUEDAS::pick(this, s)) m_group->met_actbusqueda({*key});
}

void crfpdisxli::onPrint() {
    Cursor& rows = session().cursor(QStringLiteral("CurDispon_0406"));
    // Covers all lines with products, not just the one shown. The inner joins drop a row whose
    // line or deduction is not in its table.
    const int r = sqlqry(QStringLiteral("SELECT x.ccodigolin, x.cproductos, x.npordispon, l.cdetalleli, d.cdesdeducc"
                                        " FROM crdispxlin x"
                                        " JOIN crcodlinea l ON l.ccodigolin = x.ccodigolin"
                                        " JOIN decdeducci d ON d.ccoddeducc = x.cproductos"
                                        " ORDER BY x.ccodigolin, x.cproductos"),
                         {}, &rows);
    // A failed read and an empty result get the same message, and no report is opened for either.
    if (r != 1 || rows.isEmpty()) {
        Dialogs::current().message(
            QStringLiteral("Alguno de los Datos para generar el reporte son incorrectos, Favor Verificar"),
            QStringLiteral("Error al Generar Reporte"), Dialogs::Icon::Information);
        return;
    }
    rows.first();
    // If no report comes back from create, nothing is shown.
    if (auto report = Prints_Reportes::create(QStringLiteral("crredispli"), kScreen, QStringLiteral("S"), rows))
        report->show(this);
}
