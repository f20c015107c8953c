/*
 * Takes the statement comment, the request to stop a run, the picture path and the identification
 * filter from the user, each in a small window with its own state. Results leave by two routes:
 * getters such as text, path, filter and cancelRequested, read when the caller needs them, and
 * callbacks fired once a window has hidden itself. The comment is the one value stored here, in
 * table asparamete, and its window hides through save only after the write succeeded. The progress
 * window stops nothing itself: it raises a flag that the running code has to poll.
 */
#include "StatementWindows.h"

#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

namespace statements {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
const QString kScreen = QStringLiteral("defrestcue");

}  // namespace

// The box and its button are wired here; the text rule lives in the textChanged handler, which
// compares the new text with m_held, the text accepted last.
asfpcomenta::asfpcomenta(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(s("asfpcomenta"));
    setWindowTitle(s("Comentario"));
    setKeepsOwnCaption(true);
    auto* frame = new QGroupBox(s("Comentario"), this);
    Clseditbox1 = new QPlainTextEdit(frame);
    Clseditbox1->setObjectName(s("Clseditbox1"));
    Grabar1 = new QPushButton(s("Continuar"), this);
    Grabar1->setObjectName(s("Grabar1"));
    Grabar1->setToolTip(s("Continuar"));
    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(Clseditbox1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(Grabar1, 0, Qt::AlignRight);
    resize(460, 240);
    // The limit holds what the user types: an edit that would take the text past it is
    // cut back to the limit, or, when the text already stood beyond it (a longer comment
    // kept from a format that accepts more), refused. A text the screen puts in is kept.
    connect(Clseditbox1, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = Clseditbox1->toPlainText();
        // Both tests are needed: the first finds a text past the limit, the second lets the user
        // shorten one that was already too long. With a limit of 250 and 400 characters held,
        // deleting one gives 399, which is accepted and becomes the new m_held.
        if (t.size() > m_limit && t.size() > m_held.size()) {
            // Without the blocker, setPlainText would emit textChanged and enter this handler
            // again before m_held is up to date.
            QSignalBlocker quiet(Clseditbox1);
            if (m_held.size() >= m_limit) {
                // The caret goes back to where it stood before the refused insertion. With 400
                // characters held and 3 typed at position 10, the caret is at 13 and the sizes
                // differ by 3, so it returns to 10; qBound keeps the result inside the restored
                // text.
                const int at = Clseditbox1->textCursor().position() - int(t.size() - m_held.size());
                Clseditbox1->setPlainText(m_held);
                QTextCursor c = Clseditbox1->textCursor();
                c.setPosition(qBound(0, at, int(m_held.size())));
                Clseditbox1->setTextCursor(c);
            } else {
                // The held text was still under the limit, so the part that fits is kept: 248
                // characters plus a paste of 10 give 258, cut to the first 250. The cut is made at
                // the end of the whole text, not at the end of the pasted piece.
                Clseditbox1->setPlainText(t.left(m_limit));
                Clseditbox1->moveCursor(QTextCursor::End);
            }
        }
        // Read back from the box, not from t, because either branch above may have replaced the
        // text.
        m_held = Clseditbox1->toPlainText();
    });
    connect(Grabar1, &QPushButton::clicked, this, [this] { save(); });
}

// Only the number changes. A text already longer than the new limit stays until the user's next
// edit, which the textChanged handler then judges.
void asfpcomenta::setLimit(int characters) { m_limit = characters; }

QString asfpcomenta::text() const { return Clseditbox1->toPlainText(); }

// m_held is set together with the box and the signal is blocked, so the limit is not applied to
// this text. Setting the box alone would leave m_held stale and the next edit would be compared
// with the wrong length.
void asfpcomenta::setText(const QString& text) {
    m_held = text;
    QSignalBlocker quiet(Clseditbox1);
    Clseditbox1->setPlainText(text);
}

void asfpcomenta::loadStored(int format) {
    Cursor row;
    // A failed read and a table without rows end the same way, without a message and with the text
    // untouched.
    if (!db().exec(s("SELECT ccomentari, ccomentar2 FROM asparamete"), {}, &row) || row.isEmpty()) return;
    const QString first = row.value(0, 0).toString().trimmed();
    setText(format == 23 ? first + row.value(0, 1).toString().trimmed() : first);
}

// The text is trimmed and then split by position: 300 characters store 250 and 50, while 200 store
// 200 and an empty second part. The second column is written each time, so a shorter comment also
// clears what a longer one left there. The UPDATE has no condition and so applies to the whole
// table.
bool asfpcomenta::save() {
    const QString t = text().trimmed();
    if (!db().exec(s("UPDATE asparamete SET ccomentari = ?, ccomentar2 = ?"), {t.left(250), t.mid(250, 250)})) {
        errorlog::recordLast(kScreen, db());
        Dialogs::current().message(s("No se pudo guardar el comentario del estado de cuenta.\n") + sqlErrorMessage(db()),
                                   s("Mensaje del sistema"), Dialogs::Icon::Stop);
        return false;
    }
    // The window is hidden before the callback runs, so the main screen can take back its place on
    // top with this window already gone.
    hide();
    if (onHidden) onHidden();
    return true;
}

asfpavance::asfpavance(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(s("asfpavance"));
    setKeepsOwnCaption(true);
    setWindowFlag(Qt::FramelessWindowHint, true);
    auto* frame = new QGroupBox(this);
    lblNombAsoc = new QLabel(s("..."), frame);
    lblNombAsoc->setObjectName(s("lblNombAsoc"));
    auto* hint = new QLabel(s("Oprima 'ESCAPE' para detener impresión"), frame);
    lblporcen = new QLabel(s("0.00 %"), frame);
    lblporcen->setObjectName(s("lblporcen"));
    Xpprogressbar1 = new QProgressBar(frame);
    Xpprogressbar1->setObjectName(s("Xpprogressbar1"));
    // The bar counts hundredths of a percent, so that it moves in step with the two decimals of
    // the label.
    Xpprogressbar1->setRange(0, 10000);
    Xpprogressbar1->setTextVisible(false);
    cmdCancelar = new QPushButton(s("Cancelar"), frame);
    cmdCancelar->setObjectName(s("cmdCancelar"));
    lblEstado = new QLabel(frame);
    lblEstado->setObjectName(s("lblEstado"));
    lblEstado->setWordWrap(true);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(lblNombAsoc, 0, 0, 1, 2);
    grid->addWidget(Xpprogressbar1, 1, 0);
    grid->addWidget(lblporcen, 1, 1);
    grid->addWidget(lblEstado, 2, 0, 1, 2);
    grid->addWidget(hint, 3, 0);
    grid->addWidget(cmdCancelar, 3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    resize(420, 140);
    // The click only raises m_cancel. It stays raised until clearCancel or reset, so a flag left
    // from one run would make cancelRequested answer true in the next.
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { m_cancel = true; });
}

void asfpavance::reset() {
    m_cancel = false;
    lblNombAsoc->setText(s("..."));
    lblporcen->setText(s("0.00 %"));
    lblEstado->clear();
    Xpprogressbar1->setValue(0);
}

void asfpavance::showStatus(const QString& text) {
    lblEstado->setText(text);
    // Repaints the label at once while the caller keeps the thread busy. User input is excluded,
    // so a click on "Cancelar" or an Escape waits in the queue until a call that processes input
    // events lets it through.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void asfpavance::showProgress(const QString& name, double percent) {
    lblNombAsoc->setText(name);
    lblporcen->setText(QString::number(percent, 'f', 2) + s(" %"));
    // The bar's value is truncated while the label is rounded: 33.339 shows "33.34 %" and sets the
    // bar to 3333.
    Xpprogressbar1->setValue(int(percent * 100));
}

void asfpavance::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        m_cancel = true;
        // Escape ends here and does not reach the base class; the window stays as it is and the
        // run decides when to stop.
        return;
    }
    frmsimplenor::keyPressEvent(e);
}

asfpRutaImagen::asfpRutaImagen(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(s("asfpRutaImagen"));
    setWindowTitle(s("Ruta de la imagen"));
    setKeepsOwnCaption(true);
    // With the close button gone the user is led to "Continuar", whose handler runs onHidden. The
    // main screen depends on that callback to stay on top again.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    auto* text = new QLabel(s("Por favor seleccione, la ruta de la imagen que desea insertar en en estado de cuenta:"), this);
    text->setWordWrap(true);
    TxtRutaFile = new QLineEdit(this);
    TxtRutaFile->setObjectName(s("TxtRutaFile"));
    // Read-only, so the path comes from the file dialog in choose and not from typing.
    TxtRutaFile->setReadOnly(true);
    btnRutaImagen = new QPushButton(s("..."), this);
    btnRutaImagen->setObjectName(s("btnRutaImagen"));
    btnRutaImagen->setToolTip(s("Ruta del archivo de imagen"));
    Grabar1 = new QPushButton(s("Continuar"), this);
    Grabar1->setObjectName(s("Grabar1"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(text, 0, 0, 1, 2);
    grid->addWidget(TxtRutaFile, 1, 0);
    grid->addWidget(btnRutaImagen, 1, 1);
    grid->addWidget(Grabar1, 2, 1);
    resize(440, 130);
    connect(btnRutaImagen, &QPushButton::clicked, this, &asfpRutaImagen::choose);
    connect(Grabar1, &QPushButton::clicked, this, [this] {
        hide();
        if (onHidden) onHidden();
    });
}

void asfpRutaImagen::choose() {
    const QString file = Dialogs::current().openFileLabelled(
        s("Ruta de la imagen"), QString(), s("Imágenes (*.bmp *.jpg *.jpeg *.png *.gif)"),
        {s("Archivo de imagen:"), s("Seleccionar")});
    // An empty answer, as when the dialog is cancelled, is told to the user and leaves an earlier
    // path in the box.
    if (file.isEmpty()) {
        Dialogs::current().message(s("Ruta de la imagen no definida"), s("Mensaje del sistema"), Dialogs::Icon::Stop);
        return;
    }
    TxtRutaFile->setText(file);
}

QString asfpRutaImagen::path() const { return TxtRutaFile->text(); }

asfpIdentifica::asfpIdentifica(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(s("asfpIdentifica"));
    setWindowTitle(s("Filtros por Identificación"));
    setKeepsOwnCaption(true);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    auto* group = new QGroupBox(this);
    group->setObjectName(s("Opgrangoident"));
    optRange = new QRadioButton(s("Rango (desde - hasta)"), group);
    optList = new QRadioButton(s("Rango (separado por comas)"), group);
    // Ticked before the toggled signal is connected, so optionChanged does not run during
    // construction. The list box is therefore disabled by hand below to match.
    optRange->setChecked(true);
    auto* options = new QVBoxLayout(group);
    options->addWidget(optRange);
    options->addWidget(optList);
    txtIdentificacionInicial = new QLineEdit(this);
    txtIdentificacionInicial->setObjectName(s("txtIdentificacionInicial"));
    txtIdentificacionInicial->setMaxLength(20);
    txtIdentificacionFinal = new QLineEdit(this);
    txtIdentificacionFinal->setObjectName(s("txtIdentificacionFinal"));
    txtIdentificacionFinal->setMaxLength(20);
    Edtrangoident = new QPlainTextEdit(this);
    Edtrangoident->setObjectName(s("Edtrangoident"));
    Edtrangoident->setEnabled(false);
    cmdsalir = new QPushButton(s("Continuar"), this);
    cmdsalir->setObjectName(s("cmdsalir"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(s("Filtrar por:"), this), 0, 0);
    grid->addWidget(group, 0, 1, 1, 2);
    grid->addWidget(new QLabel(s("Desde:"), this), 1, 0);
    grid->addWidget(txtIdentificacionInicial, 1, 1);
    grid->addWidget(new QLabel(s("Hasta:"), this), 2, 0);
    grid->addWidget(txtIdentificacionFinal, 2, 1);
    grid->addWidget(new QLabel(s("Rango:"), this), 3, 0);
    grid->addWidget(Edtrangoident, 3, 1, 1, 2);
    grid->addWidget(cmdsalir, 4, 2);
    resize(420, 260);
    // One connection is enough: the two radio buttons share a parent and exclude each other, so a
    // switch in either direction toggles optRange exactly once.
    connect(optRange, &QRadioButton::toggled, this, &asfpIdentifica::optionChanged);
    connect(cmdsalir, &QPushButton::clicked, this, &asfpIdentifica::confirm);
}

// The side being left is emptied, so values from both kinds of filter never stand together. The
// boxes are enabled before the focus is moved because a disabled widget cannot take it.
void asfpIdentifica::optionChanged() {
    const bool range = optRange->isChecked();
    if (range) {
        Edtrangoident->clear();
    } else {
        txtIdentificacionInicial->clear();
        txtIdentificacionFinal->clear();
    }
    Edtrangoident->setEnabled(!range);
    txtIdentificacionInicial->setEnabled(range);
    txtIdentificacionFinal->setEnabled(range);
    (range ? static_cast<QWidget*>(txtIdentificacionInicial) : Edtrangoident)->setFocus();
}

// Empty boxes leave the filter with its default kind. One filled end is enough for a range: "100"
// with no upper value gives a Range from "100" and an empty end. The list is passed on as one
// trimmed text; it is not split or checked here.
void asfpIdentifica::confirm() {
    IdentificationFilter f;
    if (optRange->isChecked()) {
        f.from = txtIdentificacionInicial->text().trimmed();
        f.to = txtIdentificacionFinal->text().trimmed();
        if (!f.from.isEmpty() || !f.to.isEmpty()) f.kind = IdentificationFilter::Kind::Range;
    } else {
        f.list = Edtrangoident->toPlainText().trimmed();
        if (!f.list.isEmpty()) f.kind = IdentificationFilter::Kind::List;
    }
    // Stored before the callback, so filter() already gives the new value to code that runs from
    // onConfirmed.
    m_filter = f;
    hide();
    if (onConfirmed) onConfirmed(f);
}

}  // namespace statements
