/*
 * Builds the filter form from the descriptor table, keeps the inputs of each filter in step with
 * its check box, and turns the state of the form into a bound statement whose rows go to the print
 * dialog. The constructor creates the widgets under the names the descriptors give, and every
 * later step finds them by those names. Clicking a check box shows or hides its inputs; leaving
 * certain inputs runs a range check or a member look-up. A look-up that finds nobody opens the
 * search window, whose accepted key comes back through picked.
 */
#include "crfrsolxst.h"

#include "formas/credit/catalogues/CreditCatalogue.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/PictureButton.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/print/param_impresion.h"
#include "clases/search/frmbusquesql.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Runners.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace credit::requests;

namespace {

const QString kScreen = QStringLiteral("crfrsolxst");
const QString kResult = QStringLiteral("CurSolicitud_0180");
const QString kValidating = QStringLiteral("Validando...");

// The list filters' cursors: the statement, the columns joined into the text shown
// (code and name with two blanks, or the name alone) and the code.
struct ListSource {
    // Matches Filter::check. load finds the drop-down through the first input name of that filter
    // and casts it to cmbingrsql untested, so the number must belong to a list filter.
    int check;
    const char* cursor;
    const char* sql;
    bool codeShown;
};
// Each list is sorted on what its text begins with: by code where the code is shown, by name where
// only the name is. load takes column 0 as the code and column 1 as the name, so every SELECT has
// to keep that order.
const ListSource kLists[] = {
    {3, "CurCodLin_0180", "SELECT ccodigolin, cdetalleli FROM crcodlinea ORDER BY ccodigolin", true},
    {9, "CurInstit_0180", "SELECT cinstasoc, cnombinsti FROM asinttrab ORDER BY cnombinsti", false},
    {10, "CurCenTra_0180", "SELECT cinstdepto, cnombdepto FROM asdepartam ORDER BY cnombdepto", false},
    {11, "CurCenSer_0180", "SELECT cidivision, cnombdivis FROM asdivision ORDER BY cnombdivis", false},
    {12, "CurConLab_0180", "SELECT ccondlabor, cnombcondl FROM ascondlabo ORDER BY ccondlabor", true},
    {13, "CurStaAso_0180", "SELECT ccondasoci, cnombconda FROM ascondasoc ORDER BY ccondasoci", true},
    {14, "CurTipPla_0180", "SELECT ctipoplani, cnombtipop FROM astipoplan ORDER BY ctipoplani", true},
};

// The code of a status is its position plus one: "En Estudio" is 1 and "Anulada/Aprobada" is 7.
// Moving or inserting an entry changes the codes the filter compares, and the loop in load has the
// count of 7 written out.
const char* const kStatuses[] = {"En Estudio", "Aprobado",          "Denegado", "Pospuesto", "Anulado",
                                 "Aprobada/No Desembolsada", "Anulada/Aprobada"};

// A range has two inputs and a pair of labels, a list has one input and no labels. Code that
// touches inputs[1] or m_labels relies on this test.
bool isRange(const Filter& f) { return f.input != Input::List; }

}  // namespace

crfrsolxst::crfrsolxst(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(kScreen);
    setWindowTitle(QStringLiteral("Solicitudes x Status"));
    setKeepsOwnCaption(true);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    buildFilters(grid);

    auto* choices = new QGridLayout;
    m_order = new QComboBox(this);
    m_order->setObjectName(QStringLiteral("cmborden"));
    m_order->addItems(sortCaptions());
    // The options are numbered from 1 in the order of their captions, and choices compares those
    // numbers, so the order of the captions is part of the meaning. The value 1 set here lasts
    // until init, which starts the report type at 2.
    auto option = [this](const char* name, const QStringList& captions) {
        auto* g = new optiongroupqx(this, Qt::Horizontal);
        g->setObjectName(QString::fromLatin1(name));
        for (const QString& c : captions) g->addOption(c);
        g->setValue(1);
        return g;
    };
    m_direction = option("opgorden", {QStringLiteral("Asendente"), QStringLiteral("Desendente")});
    m_kind = option("opgtipo", {QStringLiteral("Detallado"), QStringLiteral("Resumido")});
    m_table = option("opgtabla", {QStringLiteral("Actual"), QStringLiteral("Historica")});
    choices->addWidget(lbtetiquet::create(this, "lbtorden", "Ordenar por "), 0, 0);
    choices->addWidget(m_order, 0, 1);
    choices->addWidget(lbtetiquet::create(this, "lbttipoorden", "Tipo de Orden "), 1, 0);
    choices->addWidget(m_direction, 1, 1);
    choices->addWidget(lbtetiquet::create(this, "lbttiporepo", "Tipo del Reporte "), 2, 0);
    choices->addWidget(m_kind, 2, 1);
    choices->addWidget(lbtetiquet::create(this, "lbttabla", "Tabla a Utilizar"), 3, 0);
    choices->addWidget(m_table, 3, 1);
    choices->setColumnStretch(2, 1);

    auto* print = pictureButton(this, QStringLiteral("botonimpresora"), QStyle::SP_FileIcon, QStringLiteral("Imprimir"));
    connect(print, &QPushButton::clicked, this, &crfrsolxst::printReport);
    auto* exit = new cmdsalirforma(this);
    exit->setObjectName(QStringLiteral("cmdsalir"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(print);
    buttons->addWidget(exit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(lbtetiquet::create(this, "lbtfiltrar", "Filtrar :"));
    layout->addLayout(grid);
    layout->addLayout(choices);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // The member search, a window of its own so that the report window can be disabled.
    const QString word = u' ' + globals().vpbc_asociado.trimmed() + u' ';
    // Created without a parent, so the unique_ptr is its only owner.
    m_search = std::make_unique<frmbusquesql>();
    frmbusquesql& s = *m_search;
    s.setObjectName(QStringLiteral("crbusasoci"));
    // The EXISTS condition below refers to asmaestras by this name, so the two must change
    // together.
    s.prp_nombretabla = QStringLiteral("asmaestras");
    s.prp_campostabla = QStringLiteral("cidasociad,cnombreaso");
    s.prp_llaveprinci = QStringLiteral("cidasociad");
    s.prp_ordentablas = QStringLiteral("cidasociad");
    s.prp_aliastablac = QStringLiteral("CurAsociad_0180");
    s.prp_captionform = QStringLiteral("Busqueda de los Asociados");
    // Members with a current request, each once.
    s.vpbc_condictabl = QStringLiteral("EXISTS (SELECT 1 FROM crsolicred r WHERE r.cidasociad = asmaestras.cidasociad)");
    s.setOrderList({{QStringLiteral(" Cód.") + word, QStringLiteral("cidasociad")},
                    {QStringLiteral(" Nombre del") + word, QStringLiteral("cnombreaso")}});
    s.setGridColumns({QStringLiteral("Cód.") + word, QStringLiteral("Nombre del") + word}, {110, 300});
    connect(&s, &frmbusquesql::keyAccepted, this, &crfrsolxst::picked);
    resize(720, 640);
}

// Defined here because the header only forward-declares frmbusquesql, and the unique_ptr needs the
// complete type to delete it.
crfrsolxst::~crfrsolxst() = default;

// Gives each descriptor one grid row: the check box in column 0, then either a list across columns
// 1 to 4 or two groups of label, input and optional search button starting at columns 1 and 4. The
// input names are the keys of m_inputs, so they must be unique over all filters.
void crfrsolxst::buildFilters(QGridLayout* grid) {
    int row = 0;
    // Takes row by reference, so a box lands on the row current at the call; the last call puts
    // "Sin Filtro" below all the filters.
    auto addCheck = [&](int n, const QString& caption) {
        auto* c = new checkboxqx(caption, this);
        c->setObjectName(QStringLiteral("check%1").arg(n));
        m_checks.insert(n, c);
        grid->addWidget(c, row, 0);
        // clicked answers the user and not setChecked, so switched and noFilter can change other
        // boxes without setting off this handler again.
        connect(c, &QCheckBox::clicked, this, [this, n] { switched(n); });
        return c;
    };
    for (const Filter& f : filters()) {
        addCheck(f.check, f.caption);
        if (f.input == Input::List) {
            auto* list = new cmbingrsql(this);
            list->setObjectName(f.inputs.first());
            list->setMinimumWidth(260);
            m_inputs.insert(f.inputs.first(), list);
            grid->addWidget(list, row, 1, 1, 4);
            ++row;
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            auto* label = new QLabel(i == 0 ? QStringLiteral("De:") : QStringLiteral("a:"), this);
            label->setObjectName(QStringLiteral("lbt%1%2").arg(i == 0 ? QStringLiteral("de") : QStringLiteral("a")).arg(f.check));
            m_labels[f.check] << label;
            QWidget* box = nullptr;
            switch (f.input) {
            case Input::Number: {
                auto* t = new txttexcarc(this);
                // Ten digits go up to 9999999999, which does not fit in 32 bits; that is why the
                // text is later read with toLongLong.
                credit::digitsOnly(t, 10);
                t->setFixedWidth(110);
                box = t;
                break;
            }
            case Input::Date: box = new txtfechas(this); break;
            case Input::Amount: box = new txtdetalle(QStringLiteral("999,999,999.99"), this); break;
            // Only Text and Name arrive here, as the list case has already moved on to the next
            // filter.
            default: {
                auto* t = new txttexcarc(this);
                t->setMaxLength(f.input == Input::Text ? 25 : 30);
                t->setMinimumWidth(180);
                box = t;
                break;
            }
            }
            box->setObjectName(f.inputs[i]);
            m_inputs.insert(f.inputs[i], box);
            grid->addWidget(label, row, 1 + i * 3);
            grid->addWidget(box, row, 2 + i * 3);
        }
        if (f.check == 4 || f.check == 5) {
            for (int i = 0; i < 2; ++i) {
                // Check 4 owns inputs 1 and 2 (ids), check 5 owns 3 and 4 (names). For check 5 and
                // i = 1 the input is 4, its button is cmdbusca4, kept in m_searchButtons[3] and
                // placed in column 6.
                const int input = (f.check == 4 ? 1 : 3) + i;
                auto* b = pictureButton(this, QStringLiteral("cmdbusca%1").arg(input), QStyle::SP_FileDialogContentsView,
                                        QString());
                m_searchButtons[input - 1] = b;
                grid->addWidget(b, row, 3 + i * 3);
                connect(b, &QPushButton::clicked, this, [this, input] { openSearch(input); });
            }
        }
        ++row;
    }
    addCheck(kNoFilter, QStringLiteral("Sin Filtro"));
    grid->setColumnStretch(7, 1);

    // The range checks on leaving the second input, the member look-ups on leaving an id
    // or a name.
    for (int check : {1, 2, 6})
        if (auto* leave = dynamic_cast<LeaveCheck*>(m_inputs.value(filterOf(check)->inputs[1])))
            leave->setValid([this, check] { return checkRange(check); });
    // A missing input gives null, and so does the cast when the widget has no LeaveCheck, so
    // either is passed over.
    for (int input = 1; input <= 4; ++input)
        if (auto* leave = dynamic_cast<LeaveCheck*>(inputOf(input)))
            leave->setValid([this, input] { return lookUpMember(input); });
}

// Gives null outside 1 to 4, which lets picked ignore a key while vpbn_buscar_0180 still has its
// initial 0.
QWidget* crfrsolxst::inputOf(int input) const {
    static const char* const names[] = {"txtidentif1", "txtidentif2", "txtnombre1", "txtnombre2"};
    return input >= 1 && input <= 4 ? m_inputs.value(QString::fromLatin1(names[input - 1])) : nullptr;
}

bool crfrsolxst::load() {
    for (const ListSource& l : kLists) {
        // The list is bound to this session cursor. The raw rows go into the local one first,
        // because the text shown has to be put together from two columns.
        declareCursor(QString::fromLatin1(l.cursor));
        Cursor& rows = session().cursor(QString::fromLatin1(l.cursor));
        auto* list = static_cast<cmbingrsql*>(m_inputs.value(filterOf(l.check)->inputs.first()));
        Cursor read;
        // A list that cannot be read stays empty; its filter then adds nothing.
        if (sqlqry(QString::fromLatin1(l.sql), {}, &read) == 0) read.reset({QStringLiteral("c"), QStringLiteral("n")});
        rows.reset({QStringLiteral("detalle"), QStringLiteral("codigo")});
        for (int r = 0; r < read.rowCount(); ++r) {
            // Trimming keeps column padding out of both the text and the code that is later bound:
            // code "01 " with name "Central " shows as "01  Central" and binds "01".
            const QString code = read.value(r, 0).toString().trimmed(), name = read.value(r, 1).toString().trimmed();
            rows.append({Value(l.codeShown ? code + QStringLiteral("  ") + name : name), Value(code)});
        }
        list->setRowSource(rows, {QStringLiteral("detalle")}, QStringLiteral("codigo"));
    }
    auto* statuses = static_cast<cmbingrsql*>(m_inputs.value(QStringLiteral("cmbstatus")));
    // These codes are bound as numbers, unlike those of the lists read from tables, which are
    // texts.
    for (int i = 0; i < 7; ++i) statuses->addBoundItem(QString::fromUtf8(kStatuses[i]), Value(qint64(i + 1)));
    m_search->setDataSession(&session());
    return true;
}

// Starts with the first sort entry, ascending, summary, on the current table. noFilter then hides
// the inputs, which were built visible, and gives the ranges their reset values.
bool crfrsolxst::init() {
    m_search->init();
    m_order->setCurrentIndex(0);
    m_direction->setValue(1);
    m_kind->setValue(2);
    m_table->setValue(1);
    noFilter();
    return true;
}

// The search window has no parent that would close it along with the form.
void crfrsolxst::unload() { m_search->close(); }

// Runs after the click, so isChecked already gives the new state.
void crfrsolxst::switched(int n) {
    if (n == kNoFilter) {
        // Clearing "Sin Filtro" by hand changes nothing else: choices does not read this box, so
        // the report stays unfiltered until some filter is switched on.
        if (m_checks[kNoFilter]->isChecked()) noFilter();
        return;
    }
    if (!m_checks[n]->isChecked()) {
        switchOff(n);
        return;
    }
    const Filter* f = filterOf(n);
    m_checks[kNoFilter]->setChecked(false);
    if (isRange(*f)) {
        for (QWidget* w : m_labels[n]) w->show();
        for (const QString& name : f->inputs) {
            m_inputs[name]->show();
            m_inputs[name]->setEnabled(true);
        }
        if (n == 4 || n == 5) {
            for (int i = 0; i < 2; ++i) m_searchButtons[(n == 4 ? 0 : 2) + i]->show();
            // Ids and names are alternative ways to choose members, so switching one on locks the
            // other; switchOff unlocks it.
            m_checks[n == 4 ? 5 : 4]->setEnabled(false);
        }
    } else {
        auto* list = static_cast<cmbingrsql*>(m_inputs[f->inputs.first()]);
        list->show();
        list->setEnabled(true);
        // Starts on the first entry, so a filled list has a selection as soon as its filter is on.
        if (list->count() > 0) list->setCurrentIndex(0);
    }
    setFocusTo(m_inputs[f->inputs.first()]);
}

// Also called for filters that are already off, since noFilter runs it over the whole table. A
// list is only hidden and keeps its selection, which has no effect because choices skips unchecked
// filters.
void crfrsolxst::switchOff(int n) {
    const Filter* f = filterOf(n);
    if (!f) return;
    if (!isRange(*f)) {
        m_inputs[f->inputs.first()]->hide();
        return;
    }
    for (QWidget* w : m_labels[n]) w->hide();
    // Falls back on the computer's date when the global one is not valid, so the date inputs are
    // reset to a real day.
    const Bounds reset = resetBounds(*f, globals().vpbdfechahoy.isValid() ? globals().vpbdfechahoy : QDate::currentDate());
    for (int i = 0; i < 2; ++i) {
        QWidget* w = m_inputs[f->inputs[i]];
        const Value v = i == 0 ? reset.first : reset.second;
        // The widget type decides the conversion. Numbers, ids and names share txttexcarc and so
        // all go back as text.
        if (auto* d = qobject_cast<txtfechas*>(w)) d->setDate(v.toDate());
        else if (auto* a = qobject_cast<txtdetalle*>(w)) a->setValue(v.toDecimal());
        else if (auto* t = qobject_cast<txttexcarc*>(w)) t->setValue(v.toString());
        w->setEnabled(false);
        w->hide();
    }
    if (n == 4 || n == 5) {
        for (int i = 0; i < 2; ++i) m_searchButtons[(n == 4 ? 0 : 2) + i]->hide();
        m_checks[n == 4 ? 5 : 4]->setEnabled(true);
    }
}

// Each member filter's switchOff enables the other's check box, so both can be chosen again after
// this pass.
void crfrsolxst::noFilter() {
    for (auto it = m_checks.begin(); it != m_checks.end(); ++it) it.value()->setChecked(false);
    m_checks[kNoFilter]->setChecked(true);
    for (const Filter& f : filters()) switchOff(f.check);
}

// Takes the inputs as they stand, even empty or reversed ones; whether a filter adds a condition
// is left to the statement builder.
Choices crfrsolxst::choices() const {
    Choices c;
    for (const Filter& f : filters()) {
        if (!m_checks[f.check]->isChecked()) continue;
        Bounds b;
        auto read = [&](const QString& name) -> Value {
            QWidget* w = m_inputs[name];
            if (auto* d = qobject_cast<txtfechas*>(w)) return d->date();
            if (auto* a = qobject_cast<txtdetalle*>(w)) return a->value();
            if (auto* l = qobject_cast<cmbingrsql*>(w)) return l->value();
            const QString text = static_cast<txttexcarc*>(w)->value().trimmed();
            // An empty number becomes null and not 0, which would count as a real bound. Leading
            // zeros drop out: "0012" gives 12.
            if (f.input == Input::Number) return text.isEmpty() ? Value() : Value(text.toLongLong());
            return text;
        };
        b.first = read(f.inputs.first());
        // A list has one input name, so its second bound stays null.
        if (f.inputs.size() > 1) b.second = read(f.inputs[1]);
        c.on[f.check] = b;
    }
    c.history = m_table->value() == 2;
    // currentIndex is -1 when nothing is selected; the first sort entry is used then.
    c.sort = qMax(0, m_order->currentIndex());
    c.descending = m_direction->value() == 2;
    c.detailed = m_kind->value() == 1;
    return c;
}

// Returns false only for a reversed range, after telling the user. Equal bounds pass.
bool crfrsolxst::checkRange(int n) {
    const Filter* f = filterOf(n);
    Choices now;
    auto* first = m_inputs[f->inputs[0]];
    auto* second = m_inputs[f->inputs[1]];
    bool reversed = false;
    const char* text = nullptr;
    if (n == 1) {
        const QString a = static_cast<txttexcarc*>(first)->value().trimmed(), b = static_cast<txttexcarc*>(second)->value().trimmed();
        // Compared as numbers, since as text "9" would sort after "10" and the reversed range 10
        // to 9 would pass. A blank on either side is not an error.
        reversed = !a.isEmpty() && !b.isEmpty() && b.toLongLong() < a.toLongLong();
        text = "El Número no puede ser menor al Primero,Favor Verificar";
    } else if (n == 2) {
        const QDate a = static_cast<txtfechas*>(first)->date(), b = static_cast<txtfechas*>(second)->date();
        reversed = a.isValid() && b.isValid() && b < a;
        text = "La Fecha no puede ser menor a la Primera,Favor Verificar";
    } else {
        // Amounts have no blank case here, so both values are always compared: 100 to 50 is
        // refused, 0 to 0 passes.
        reversed = static_cast<txtdetalle*>(second)->value() < static_cast<txtdetalle*>(first)->value();
        text = "El Monto no puede ser menor al Primero,Favor Verificar";
    }
    if (!reversed) return true;
    Dialogs::current().message(QString::fromUtf8(text), kValidating, Dialogs::Icon::Information);
    return false;
}

// Replaces what was typed with the stored id or name when the member exists. It returns true even
// when nobody is found, and the search window opens afterwards instead.
bool crfrsolxst::lookUpMember(int input) {
    auto* box = static_cast<txttexcarc*>(inputOf(input));
    const QString typed = box->value().trimmed();
    if (typed.isEmpty()) return true;
    QString found;
    // A failed read also gives false, so it leads to the search window just as an unknown member
    // does.
    const bool ok = input <= 2 ? findMemberById(typed, &found, nullptr) : findMemberByName(typed, &found);
    if (ok) {
        box->setValue(found);
        return true;
    }
    // Opened once the focus has left the box.
    QTimer::singleShot(0, this, [this, input] { openSearch(input); });
    return true;
}

void crfrsolxst::openSearch(int input) {
    // The only record of which box asked for the search; picked reads it to know where the answer
    // goes.
    vpbn_buscar_0180 = input;
    auto* orders = m_search->findChild<QComboBox*>(QStringLiteral("CmbConsultInd"));
    // Keeps the order the user last selected in the search window, or takes the first if the combo
    // is missing or has no selection.
    m_search->chooseOrder(orders ? qMax(0, orders->currentIndex()) : 0);
    m_search->showFor(this);
}

void crfrsolxst::picked(const Value& key) {
    auto* box = static_cast<txttexcarc*>(inputOf(vpbn_buscar_0180));
    if (!box) return;
    // The key is the member id, which is what inputs 1 and 2 need. For 3 and 4 the name is taken
    // from the search results instead.
    if (vpbn_buscar_0180 <= 2) box->setValue(key.toString().trimmed());
    else box->setValue(m_search->results().value(QStringLiteral("cnombreaso")).toString().trimmed());
    // Once the search window has closed and the report window takes input again.
    QTimer::singleShot(0, this, [this, box] {
        activateWindow();
        setFocusTo(box);
    });
}

void crfrsolxst::printReport() {
    // Read once, so the statement, the report mode and the no-data text all describe the same
    // choices.
    const Choices c = choices();
    vlcn_modorepor = c.detailed ? 1 : 2;
    const Statement st = reportStatement(c);
    declareCursor(kResult);
    Cursor& rows = session().cursor(kResult);
    // Any result other than 1 ends with the no-data message, and the print dialog is not opened.
    if (fun_exitosql(sqlqry(st.sql, st.params, &rows), rows) != 1) {
        Dialogs::current().message(noDataText(c.history), kNoDataTitle, Dialogs::Icon::Information);
        return;
    }
    rows.first();
    param_impresion::open(QStringLiteral("crresolxst"), kScreen, QStringLiteral("S"), rows,
                          {{QStringLiteral("vlcn_modorepor"), Value(qint64(vlcn_modorepor))}}, this);
}
