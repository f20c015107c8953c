/*
 * Builds a check-box screen from a ListingSpec and turns the ticked boxes into a printed listing.
 * m_boxes runs parallel to m_spec.columns, so box n is index n - 1 in both. The line width is a
 * running figure in m_width: a user's click moves it by the column's step, while the two marking
 * buttons set it to fixed figures of the listing. print() hands the ticks to listing::run, leaves
 * the two result sets in the session under the listing's cursor names and passes the lines to the
 * report.
 */
#include "ColumnChoiceScreen.h"

#include "Prints_Reportes.h"
#include "param_impresion.h"

#include "clases/controls/botonimpresora.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txttexcarc.h"
#include "clases/search/CommandGroup.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// The initializer moves spec into m_spec, so the body reads m_spec only.
ColumnChoiceScreen::ColumnChoiceScreen(ListingSpec spec, QWidget* parent) : frmformsimple(parent), m_spec(std::move(spec)) {
    setObjectName(m_spec.screen);
    if (!m_spec.title.isEmpty()) {
        setWindowTitle(m_spec.title);
        setKeepsOwnCaption(true);
    }
    lbtcampos = lbtetiquet::create(this, "lbtcampos", "Indique los Campos a Imprimir:");

    cntcontbajrel = new QFrame(this);
    cntcontbajrel->setObjectName(QStringLiteral("cntcontbajrel"));
    cntcontbajrel->setFrameShape(QFrame::StyledPanel);
    cntcontbajrel->setFocusPolicy(Qt::StrongFocus);
    auto* boxes = new QGridLayout(cntcontbajrel);
    boxes->setContentsMargins(12, 10, 12, 10);
    boxes->setHorizontalSpacing(24);
    // Half the boxes rounded up, filled downwards in two columns: 5 boxes give 3 rows, so box 4 (i
    // = 3) lands in row 0 of the second column. With no columns the loop that divides by rows does
    // not run.
    const int rows = int(m_spec.columns.size() + 1) / 2;
    for (size_t i = 0; i < m_spec.columns.size(); ++i) {
        const ListingColumn& col = m_spec.columns[i];
        auto* b = new checkboxqx(col.caption, cntcontbajrel);
        b->setObjectName(QStringLiteral("chkcampo%1").arg(i + 1));
        b->setChecked(col.ticked || col.locked);
        b->setEnabled(!col.locked);
        const int n = int(i) + 1;
        // The handler takes n by value and looks up the box and its step at click time. The width
        // moves before boxClicked, so a coupling already sees the new figure: at width 40 with
        // step 13, ticking gives 53 and unticking gives 40 again.
        connect(b, &checkboxqx::userChanged, this, [this, n] {
            const bool on = m_boxes[size_t(n - 1)]->isChecked();
            const int step = m_spec.columns[size_t(n - 1)].step;
            setWidth(m_width + (on ? step : -step));
            boxClicked(n, on);
        });
        boxes->addWidget(b, int(i) % rows, int(i) / rows);
        m_boxes.push_back(b);
    }
    cmgmarca = new CommandGroup({QStringLiteral("Marcar Todos"), QStringLiteral("Desmarcar")}, cntcontbajrel);
    cmgmarca->setObjectName(QStringLiteral("cmgmarca"));
    boxes->addWidget(cmgmarca, rows, 0, 1, 2);
    connect(cmgmarca, &CommandGroup::pressed, this, [this](int n) {
        if (n == 1) markAll();
        else unmarkAll();
    });

    auto* widthLabel = lbtetiquet::create(this, "lbtlongcampos", "Longitud de la línea:");
    if (!m_spec.widthCaption.isEmpty()) widthLabel->setText(m_spec.widthCaption);
    TxtLongCampos = new txttexcarc(this);
    TxtLongCampos->setObjectName(QStringLiteral("TxtLongCampos"));
    TxtLongCampos->setReadOnly(true);
    TxtLongCampos->setFocusPolicy(Qt::NoFocus);
    TxtLongCampos->setAlignment(Qt::AlignRight);
    TxtLongCampos->setFixedWidth(TxtLongCampos->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    widthLabel->setBuddy(TxtLongCampos);

    cmdimprime = new botonimpresora(this);
    cmdimprime->setObjectName(QStringLiteral("cmdimprime"));
    cmdsalir = new cmdsalirforma(this);
    cmdsalir->setObjectName(QStringLiteral("cmdsalir"));
    connect(cmdimprime, &RightCheckedButton::allowedClick, this, [this] { print(); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(widthLabel);
    bottom->addWidget(TxtLongCampos);
    bottom->addStretch(1);
    bottom->addWidget(cmdimprime);
    bottom->addWidget(cmdsalir);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(12, 12, 12, 12);
    main->setSpacing(10);
    main->addWidget(lbtcampos);
    main->addWidget(cntcontbajrel);
    main->addLayout(bottom);

    // The tab order is chained in pairs: the boxes by number, then the two marking buttons, print
    // and exit. Without boxes the chain starts at the first marking button.
    QWidget* previous = nullptr;
    for (checkboxqx* b : m_boxes) {
        if (previous) setTabOrder(previous, b);
        previous = b;
    }
    for (QWidget* w : {static_cast<QWidget*>(cmgmarca->button(1)), static_cast<QWidget*>(cmgmarca->button(2)),
                       static_cast<QWidget*>(cmdimprime), static_cast<QWidget*>(cmdsalir)}) {
        if (previous) setTabOrder(previous, w);
        previous = w;
    }
    // Needs TxtLongCampos to exist, since setWidth writes into it. The opening width is the
    // listing's own figure, not a sum of the ticked columns' steps.
    setWidth(m_spec.widthAtStart);
    setStaysOnTop(true);
}

checkboxqx* ColumnChoiceScreen::box(int n) const {
    return n >= 1 && n <= int(m_boxes.size()) ? m_boxes[size_t(n - 1)] : nullptr;
}

std::vector<bool> ColumnChoiceScreen::tickedBoxes() const {
    std::vector<bool> ticked;
    for (checkboxqx* b : m_boxes) ticked.push_back(b->isChecked());
    return ticked;
}

void ColumnChoiceScreen::setBox(int n, bool on) {
    // A locked box stays ticked even when asked to untick. The null check on the box also keeps
    // the column index in range.
    if (checkboxqx* b = box(n)) b->setChecked(on || m_spec.columns[size_t(n - 1)].locked);
}

void ColumnChoiceScreen::setWidth(int width) {
    m_width = width;
    TxtLongCampos->setValue(QString::number(width));
}

void ColumnChoiceScreen::markAll() {
    for (int n = 1; n <= int(m_boxes.size()); ++n) setBox(n, true);
    // Replaces the running width instead of adding steps, so the figure does not depend on which
    // boxes were ticked before.
    setWidth(m_spec.widthAll);
}

void ColumnChoiceScreen::unmarkAll() {
    // Boxes 1 and 2 stay ticked, besides the locked ones that setBox keeps.
    for (int n = 1; n <= int(m_boxes.size()); ++n) setBox(n, n <= 2);
    // Any negative widthUnmarked means the opening width; 0 counts as a width of its own.
    setWidth(m_spec.widthUnmarked >= 0 ? m_spec.widthUnmarked : m_spec.widthAtStart);
}

bool ColumnChoiceScreen::print() {
    Connection* c = dbOrNull();
    // Without a connection the output is a default one, with ran false and no error text, and
    // takes the failure path below.
    m_last = c ? listing::run(*c, m_spec, tickedBoxes()) : ListingOutput{};
    if (!m_last.ran) {   // the statement failed: nothing printed, the boxes and the width as they were
        // The error text is also empty when no box is ticked, because listing::run then returns
        // before running a statement; such a print ends without a message.
        if (!m_last.error.isEmpty())
            Dialogs::current().message(m_last.error, QStringLiteral("Error"), Dialogs::Icon::Stop);
        afterPrint();
        return false;
    }
    // Reached only when the statement ran, so after a failed print the session cursors are not
    // replaced.
    session().cursor(m_spec.queryCursor) = m_last.query;
    session().cursor(m_spec.linesCursor) = m_last.lines;
    if (m_last.isEmpty()) {   // both result sets stay until the next print or the close
        Dialogs::current().message(m_spec.emptyMessage, QStringLiteral("Error"), Dialogs::Icon::Information);
        afterPrint();
        return false;
    }
    session().setCurrent(m_spec.linesCursor);
    ReportVariables variables;
    variables.set(m_spec.headingVariable, Value(m_last.heading));
    setStaysOnTop(false);
    bool printed = false;
    if (m_spec.reportObject) {
        // When no report object is created, printed stays false and the steps after the branch
        // still run: the screen goes back on top and both cursors are closed.
        if (auto report = Prints_Reportes::create(m_spec.layout, m_spec.screen, QStringLiteral("S"), m_last.lines, variables))
            printed = report->show(this);
    } else {
        printed = param_impresion::open(m_spec.layout, m_spec.screen, QStringLiteral("S"), m_last.lines, variables, this);
    }
    setStaysOnTop(true);
    // The session cursors are closed only after the report or dialog call has returned, whether or
    // not it printed.
    session().close(m_spec.queryCursor);
    session().close(m_spec.linesCursor);
    afterPrint();
    return printed;
}
