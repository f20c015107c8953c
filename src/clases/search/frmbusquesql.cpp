/*
 * Runs a look-up that positions a sorted list at the typed value instead of filtering by content.
 * init() checks the settings and picks the starting order, and met_ejecutarsql() builds and runs
 * the statement from the order, condition and search value held in the members. Typing and
 * changing the order both end in that same read. aceptar() and salir() record the outcome in
 * Commandgroup1's value and close the window, which can be run modally with showModalKey() or
 * opened with showFor(). Neither of these calls init(), so it has to run first.
 */
#include "frmbusquesql.h"

#include "CommandGroup.h"
#include "SelectList.h"
#include "clases/controls/txttexcarc.h"
#include "clases/grid/CursorGrid.h"
#include "services/Dialogs.h"
#include "services/Runners.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

frmbusquesql::frmbusquesql(QWidget* parent)
    : QDialog(parent), CmbConsultInd(new QComboBox(this)), Label1(new QLabel(this)), Text1(new txttexcarc(this)),
      GrdConsultSql(new CursorGrid(this)),
      Commandgroup1(new CommandGroup({QStringLiteral("Aceptar"), QStringLiteral("Salir")}, this)),
      m_session(&DataSession::shared()) {
    CmbConsultInd->setObjectName(QStringLiteral("CmbConsultInd"));
    CmbConsultInd->setToolTip(QStringLiteral("Orden de Búsqueda"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1->setObjectName(QStringLiteral("Text1"));
    GrdConsultSql->setObjectName(QStringLiteral("GrdConsultSql"));
    GrdConsultSql->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Commandgroup1->setObjectName(QStringLiteral("Commandgroup1"));

    auto* top = new QHBoxLayout;
    top->addWidget(CmbConsultInd);
    top->addWidget(Label1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Text1);
    layout->addWidget(GrdConsultSql, 1);
    layout->addWidget(Commandgroup1);
    resize(420, 380);

    connect(CmbConsultInd, &QComboBox::activated, this, [this](int i) { chooseOrder(i); });
    connect(Text1, &txttexcarc::userChanged, this, [this] {
        vpbc_valorllave = searchValue();
        met_ejecutarsql();
    });
    connect(GrdConsultSql, &QAbstractItemView::doubleClicked, this, [this] { aceptar(); });
    connect(Commandgroup1, &CommandGroup::pressed, this, [this](int n) {
        if (n == 1) aceptar();
        else salir();
    });
}

void frmbusquesql::setOrderList(const QList<OrderChoice>& choices) {
    m_choices = choices;
    CmbConsultInd->clear();
    for (const auto& c : choices) CmbConsultInd->addItem(c.caption);
}

void frmbusquesql::setGridColumns(const QStringList& headers, const QList<int>& widths) {
    m_headers = headers;
    m_widths = widths;
}

const frmbusquesql::OrderChoice* frmbusquesql::currentChoice() const {
    const int i = CmbConsultInd->currentIndex();
    return i >= 0 && i < m_choices.size() ? &m_choices.at(i) : nullptr;
}

// These texts are placed in the statement as they are, so the key and order names must be plain
// columns and the others free of separators and comments. An empty order passes, because init()
// can fill it in.
bool frmbusquesql::plausibleSettings() const {
    if (prp_nombretabla.trimmed().isEmpty() || prp_campostabla.trimmed().isEmpty()) return false;
    if (!selectlist::isPlausibleSql(prp_nombretabla) || !selectlist::isPlausibleSql(prp_campostabla)
        || !selectlist::isPlausibleSql(vpbc_condictabl))
        return false;
    if (!selectlist::isColumnName(prp_llaveprinci)) return false;
    for (const auto& c : m_choices)
        if (!selectlist::isColumnName(c.column)) return false;
    return prp_ordentablas.isEmpty() || selectlist::isColumnName(prp_ordentablas);
}

bool frmbusquesql::init() {
    setWindowTitle(prp_captionform);
    if (!plausibleSettings()) {
        Dialogs::current().message(QStringLiteral("La búsqueda no está bien definida"), prp_captionform,
                                   Dialogs::Icon::Stop);
        return false;
    }
    // An order list entry matching prp_ordentablas wins. Failing that, prp_indicstabla is used,
    // held within the list: 7 with three entries selects the third. With no entries the index
    // stays -1 and the key becomes the order unless one was set.
    int entry = -1;
    for (int i = 0; i < m_choices.size(); ++i)
        if (m_choices.at(i).column.compare(prp_ordentablas.trimmed(), Qt::CaseInsensitive) == 0) entry = i;
    if (entry < 0 && !m_choices.isEmpty()) entry = std::clamp(prp_indicstabla, 1, int(m_choices.size())) - 1;
    CmbConsultInd->setCurrentIndex(entry);
    if (entry < 0 && prp_ordentablas.isEmpty()) prp_ordentablas = prp_llaveprinci;
    m_fields.clear();
    for (const auto& item : selectlist::parse(prp_campostabla)) m_fields << item.resultName();
    m_keyField = prp_llaveprinci.trimmed().section(u'.', -1).toLower();
    // Must come before the read, which sorts by the prp_ordentablas set here.
    applyChoice();
    met_actuobjetos();
    vpbc_valorllave.clear();
    return met_ejecutarsql();
}

// Copies the chosen entry into the settings and the search box. Without an order list only the
// text is cleared and prp_ordentablas stays as it was.
void frmbusquesql::applyChoice() {
    if (const OrderChoice* c = currentChoice()) {
        prp_ordentablas = c->column;
        prp_indicstabla = CmbConsultInd->currentIndex() + 1;
        Label1->setText(c->caption);
        Text1->setEntryMask(c->mask);
        Text1->setMaxLength(c->length);
    }
    Text1->clear();
}

void frmbusquesql::met_actuobjetos() {
    QStringList fields;
    // The made-up name must match the alias met_ejecutarsql() gives the same column: an unnamed
    // third one is "columna3" in both. Changing prp_campostabla therefore calls for a new init().
    for (int i = 0; i < m_fields.size(); ++i)
        fields << (m_fields.at(i).isEmpty() ? QStringLiteral("columna%1").arg(i + 1) : m_fields.at(i));
    GrdConsultSql->setColumns(fields, m_headers, m_widths);
}

void frmbusquesql::chooseOrder(int index) {
    // applyChoice() reads the combo box and not the argument, so the index is set first; this lets
    // code call chooseOrder() as well.
    CmbConsultInd->setCurrentIndex(index);
    applyChoice();
    vpbc_valorllave.clear();
    met_ejecutarsql();
    Text1->setFocus();
}

// Subclasses override this to reshape the typed text before it is compared.
QString frmbusquesql::searchValue() const { return Text1->value(); }

bool frmbusquesql::met_ejecutarsql() {
    // Every column gets a name of its own, so the grid finds it on both engines; the key
    // is added when the columns shown do not carry it.
    QStringList select;
    // Counted from 1, as ORDER BY counts positions; 0 means the key is not among the columns.
    int keyPosition = 0;
    const auto items = selectlist::parse(prp_campostabla);
    for (int i = 0; i < items.size(); ++i) {
        selectlist::Item item = items.at(i);
        if (item.resultName().isEmpty()) item.alias = QStringLiteral("columna%1").arg(i + 1);
        if (keyPosition == 0 && item.resultName() == m_keyField) keyPosition = i + 1;
        select << item.text();
    }
    if (keyPosition == 0) {
        select << prp_llaveprinci.trimmed();
        keyPosition = int(select.size());
    }
    const QString order = prp_ordentablas.trimmed();
    QStringList where;
    Params params;
    // The condition's values are added before the search value, in the order of the placeholders.
    // Parentheses hold an OR inside it together.
    if (!vpbc_condictabl.trimmed().isEmpty()) {
        where << u'(' + vpbc_condictabl + u')';
        params.insert(params.end(), vpbc_condicparams.begin(), vpbc_condicparams.end());
    }
    // The comparison is "at or after", so the list starts at the first row not below the typed
    // value and runs on past those that match it. An empty value starts at the top.
    if (!vpbc_valorllave.isEmpty()) {
        where << order + QStringLiteral(" >= ?");
        params.push_back(vpbc_valorllave);
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(select.join(QStringLiteral(", ")), prp_nombretabla);
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // The key, by its position in the select list, orders rows with equal values.
    sql += QStringLiteral(" ORDER BY ") + order;
    // Skipped when the key is already the order. Sorting by description with the key as first
    // column ends in ", 1".
    if (order.compare(prp_llaveprinci.trimmed(), Qt::CaseInsensitive) != 0)
        sql += QStringLiteral(", %1").arg(keyPosition);
    sql += QStringLiteral(" LIMIT %1").arg(rowLimit);

    Cursor& rows = results();
    const bool ok = sqlejec(nullptr, sql, params, &rows) == 1;
    // A failed read leaves no old rows to accept, and the grid is brought up to date before the
    // error is reported.
    if (ok) rows.first();
    else rows.clear();
    m_session->setCurrent(prp_aliastablac);
    // The source is set only when the grid shows another cursor; for the same one, a refresh picks
    // up the new rows.
    if (GrdConsultSql->rows()->source() != &rows) GrdConsultSql->setSource(&rows);
    else GrdConsultSql->refresh();
    if (!ok) prc_menerrorsql();
    return ok;
}

void frmbusquesql::aceptar() {
    Cursor& rows = results();
    const int row = GrdConsultSql->currentRow();
    if (row < 0 || row >= rows.rowCount()) return;
    // Leaves the cursor on the accepted row, so whoever reads it afterwards finds that record.
    rows.goTo(row);
    prp_valorllave = rows.value(row, m_keyField);
    vpbc_valorllave = prp_valorllave.toString();
    Commandgroup1->value = 1;
    // Sent before done(), with the key and the button value already set. A caller disabled by
    // showFor() is still disabled when directly connected slots run.
    emit keyAccepted(prp_valorllave);
    done(QDialog::Accepted);
}

void frmbusquesql::salir() {
    Commandgroup1->value = 2;
    done(QDialog::Rejected);
}

int frmbusquesql::commandValue() const { return Commandgroup1->value; }

Value frmbusquesql::showModalKey() {
    Commandgroup1->value = 0;
    prp_valorllave = Value();
    Text1->setFocus();
    exec();
    // Leaving by the second button gives 2 and Esc leaves 0; both return an empty Value.
    return Commandgroup1->value == 1 ? prp_valorllave : Value();
}

// Returns at once, unlike showModalKey(); the outcome arrives through keyAccepted and the dialog's
// finished signal.
void frmbusquesql::showFor(QWidget* caller) {
    Commandgroup1->value = 0;
    prp_valorllave = Value();
    // A disabled widget disables its child windows too, so a caller that holds this
    // window is blocked through window modality instead.
    QPointer<QWidget> held(caller);
    // A null caller also takes the window modality branch.
    if (caller && !caller->isAncestorOf(this)) {
        caller->setEnabled(false);
        // Connected for one closing only, so repeated calls do not pile up connections. The caller
        // is the context object, which drops the connection if it is destroyed first.
        connect(this, &QDialog::finished, caller, [held] {
            if (held) held->setEnabled(true);
        }, Qt::SingleShotConnection);
    } else {
        setWindowModality(Qt::WindowModal);
    }
    QDialog::show();
    Text1->setFocus();
}
