/*
 * Runs a small modal dialog around one date box and hands the result back as an optional date. The
 * box's own validator and the save button share one test, dateAccepted(), and only save() stores a
 * date, just before it accepts. Closing the dialog any other way therefore leaves the answer
 * empty, which callers must handle. A timer owned by the dialog blinks a label from construction
 * until done() stops it.
 */
#include "plgetfecha.h"

#include "clases/controls/grabar.h"
#include "clases/controls/txtfechas.h"
#include "services/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

plgetfecha::plgetfecha(const QDate& suggested, const QString& title, const QString& employerName, QWidget* parent)
    : frmformsimple(parent) {
    setObjectName(QStringLiteral("FechaCorte"));
    setKeepsOwnCaption(true);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Institución: ") + employerName.trimmed());

    lblTitulo = new QLabel(title, this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont bold = lblTitulo->font();
    bold.setBold(true);
    lblTitulo->setFont(bold);
    lblTitulo->setAlignment(Qt::AlignCenter);

    lblSugerido = new QLabel(QStringLiteral("Sugerido:"), this);
    lblSugerido->setObjectName(QStringLiteral("lblSugerido"));
    txtFecha = new txtfechas(this);
    txtFecha->setObjectName(QStringLiteral("txtFecha"));
    txtFecha->setPromodifecha(false);
    txtFecha->setDate(suggested);
    txtFecha->setValid([this] { return dateAccepted(); });
    txtFecha->setFixedWidth(txtFecha->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);

    Grabar1 = new grabar(this);
    Grabar1->setObjectName(QStringLiteral("Grabar1"));
    Grabar1->setDefault(true);
    connect(Grabar1, &QPushButton::clicked, this, &plgetfecha::save);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kBlinkMs);
    // The label keeps its place while hidden, so the date does not move as it blinks.
    QSizePolicy keep = lblSugerido->sizePolicy();
    // Without this the hidden label would give up its space in dateRow and the centred date box
    // would shift at each tick.
    keep.setRetainSizeWhenHidden(true);
    lblSugerido->setSizePolicy(keep);
    connect(Timer1, &QTimer::timeout, this, [this] { lblSugerido->setVisible(!lblSugerido->isVisible()); });
    // Started before exec(), but timeouts are only delivered once an event loop runs.
    Timer1->start();

    auto* dateRow = new QHBoxLayout;
    dateRow->addStretch();
    dateRow->addWidget(lblSugerido);
    dateRow->addWidget(txtFecha);
    dateRow->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Grabar1);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitulo);
    layout->addSpacing(8);
    layout->addLayout(dateRow);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setTabOrder(txtFecha, Grabar1);
    txtFecha->setFocus();
}

// The year test lets 1900-01-01 pass and refuses 1899-12-31. The text is selected before the
// message, so the next key typed replaces the refused date.
bool plgetfecha::dateAccepted() {
    const QDate d = txtFecha->date();
    if (d.isValid() && d.year() >= 1900) return true;
    txtFecha->selectAll();
    Dialogs::current().message(QStringLiteral("LA FECHA QUE DIGITO ES INVALIDA."), QStringLiteral("Error de Validación:"),
                               Dialogs::Icon::Stop);
    return false;
}

// Tests the date again rather than relying on the box's validator, so m_chosen can't take a
// refused date.
void plgetfecha::save() {
    if (!dateAccepted()) {
        txtFecha->setFocus();
        return;
    }
    // Must come before accept(), since that ends exec() and ask() then reads chosen().
    m_chosen = txtFecha->date();
    accept();
}

// Accepting and rejecting both end here in Qt, so one stop covers every result code.
void plgetfecha::done(int r) {
    Timer1->stop();
    frmformsimple::done(r);
}

// The code returned by exec() is ignored because m_chosen alone tells a saved date from a closed
// dialog.
std::optional<QDate> plgetfecha::ask(const QDate& suggested, const QString& title, const QString& employerName,
                                     QWidget* parent) {
    plgetfecha dialog(suggested, title, employerName, parent);
    dialog.exec();
    return dialog.chosen();
}

std::optional<QDate> firstCutOffDate(const cutoff::Rules& rules, const QDate& today, const QString& employerName,
                                     QWidget* parent) {
    return plgetfecha::ask(cutoff::currentCutOff(rules, today), cutoff::kFirstCutOffTitle, employerName, parent);
}
