/*
 * Edits the instalment ranges of one code in a grid and stores them only when the user confirms on
 * leaving. met_actuacciones() loads m_ranges, the buttons add and remove its lines, and
 * closeAsked() checks the order and replaces the stored ranges. The grid works on the rows inside
 * m_ranges, so pending cell edits are committed before the ranges are used and the grid is
 * refreshed after they change.
 */
#include "frmActuTabla.h"

#include "clases/controls/PictureButton.h"
#include "clases/grid/CursorGrid.h"
#include "services/Audit.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

frmActuTabla::frmActuTabla(const QString& table, RangesTexts texts, QWidget* parent)
    : frmformsimple(parent), m_ranges(table), m_texts(std::move(texts)) {
    setObjectName(QStringLiteral("frmActuTabla"));
    grdrangos = new CursorGrid(this);
    grdrangos->setObjectName(QStringLiteral("grdrangos"));
    grdrangos->setSource(&m_ranges.rows());
    grdrangos->setColumns({QStringLiteral("nmontoinic"), QStringLiteral("nmontofina"), QStringLiteral("icuotadivi")},
                          {QStringLiteral("Monto_Ini"), QStringLiteral("Monto_Max"), QStringLiteral("Num_Cuota")},
                          {130, 130, 90});
    CursorTableModel* model = grdrangos->rows();
    model->setKind(QStringLiteral("nmontoinic"), CursorTableModel::Kind::Amount);
    model->setKind(QStringLiteral("nmontofina"), CursorTableModel::Kind::Amount);
    model->setKind(QStringLiteral("icuotadivi"), CursorTableModel::Kind::Integer);
    model->setEditable(QStringLiteral("nmontofina"), true);
    model->setEditable(QStringLiteral("icuotadivi"), true);
    // A bound holds six digits before the point, as it is written.
    model->setEditCheck([](int, const QString& field, const Value& v) {
        if (field != QLatin1String("nmontofina")) return true;
        // abs() applies the limit to negative entries as well; a value equal to the limit passes.
        return v.toDecimal().abs() <= InstalmentRanges::maximumBound();
    });

    cmdagregar = pictureButton(this, QStringLiteral("cmdagregar"),
                               QStyle::SP_FileDialogNewFolder, QStringLiteral("Agregar un Registro"));
    cmdborrar = pictureButton(this, QStringLiteral("cmdborrar"),
                              QStyle::SP_TrashIcon, QStringLiteral("Borrar un registro"));
    cmdsalir = pictureButton(this, QStringLiteral("cmdsalir"), QStyle::SP_DialogCloseButton, QStringLiteral("Salir"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdagregar);
    buttons->addWidget(cmdborrar);
    buttons->addStretch(1);
    buttons->addWidget(cmdsalir);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdrangos, 1);
    layout->addLayout(buttons);
    resize(420, 320);

    connect(cmdagregar, &QPushButton::clicked, this, [this] { addLine(); });
    connect(cmdborrar, &QPushButton::clicked, this, [this] { removeLine(); });
    connect(cmdsalir, &QPushButton::clicked, this, [this] { closeAsked(); });
}

bool frmActuTabla::met_actuacciones(const QString& code) {
    Dialogs& d = Dialogs::current();
    const bool read = m_ranges.load(db(), code);
    // Done before the result is tested, so the grid matches the ranges after a failed read too.
    grdrangos->refresh();
    if (!read) {
        d.message(m_texts.readFailure.text, m_texts.readFailure.title, m_texts.readFailure.icon);
        return false;
    }
    // A code without ranges is no failure: the user is told and the answer stays true, so lines
    // can be added.
    if (m_ranges.count() == 0) d.message(m_texts.noRanges.text, m_texts.noRanges.title, m_texts.noRanges.icon);
    return true;
}

void frmActuTabla::addLine() {
    grdrangos->commitPendingEdit();
    // The audit line names the action and the range it adds.
    GlobalState& g = globalsForUpdate();
    const int row = m_ranges.add();
    g.vpbcvaloan = m_ranges.code();
    // describe() needs the row number add() returned, so the line must exist before it is logged.
    g.vpbcvaloac = m_ranges.describe(row);
    pro_bitacora(g.vpbcvaloan, g.vpbcvaloac, audit::kProcessRun, g.vpbcnomfor);
    grdrangos->refresh();
    grdrangos->setCurrentRow(row);
    grdrangos->setFocus(Qt::OtherFocusReason);
}

void frmActuTabla::removeLine() {
    grdrangos->commitPendingEdit();
    const int row = grdrangos->currentRow();
    // An empty list is passed over in silence; a false from removeLast() brings the `intermediate`
    // message.
    if (m_ranges.count() > 0 && !m_ranges.removeLast(row))
        Dialogs::current().message(m_texts.intermediate.text, m_texts.intermediate.title, m_texts.intermediate.icon);
    grdrangos->refresh();
    // Selects the last line left: row 2 of three, or -1 when none remain.
    grdrangos->setCurrentRow(m_ranges.count() - 1);
    grdrangos->setFocus(Qt::OtherFocusReason);
}

// The exit button and the window's own close both end here. Declining the question drops the edits
// and hides the form, while a disorder or a failed write leaves it open with its lines for
// correction.
void frmActuTabla::closeAsked() {
    grdrangos->commitPendingEdit();
    Dialogs& d = Dialogs::current();
    if (!d.question(QStringLiteral("Está seguro de procesar los datos"), QStringLiteral("Mensaje del sistema"),
                    Dialogs::OkCancel, Dialogs::Cancel, Dialogs::Icon::Question)) {
        discard();
        return;
    }
    // Row 0 is a valid finding, so only a negative answer means the order is right.
    if (m_ranges.firstDisorder() >= 0) {
        d.message(m_texts.disorder.text, m_texts.disorder.title, m_texts.disorder.icon);
        return;
    }
    QString error;
    if (!m_ranges.replace(db(), &error)) {
        d.message(sqlErrorMessage(error), QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
        return;
    }
    discard();
}

void frmActuTabla::discard() {
    // The rows go but the columns are set again, so the grid keeps its fields for the next load.
    m_ranges.rows().reset(InstalmentRanges::columns());
    grdrangos->refresh();
    hide();
}

void frmActuTabla::closeEvent(QCloseEvent* e) {
    // A hidden form has nothing left to ask and closes normally. For a visible one the event is
    // ignored, and discard() does the hiding if closeAsked() gets that far.
    if (!isVisible()) {
        frmformsimple::closeEvent(e);
        return;
    }
    e->ignore();
    closeAsked();
}
