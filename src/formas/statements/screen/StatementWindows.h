#pragma once
// The statement screen's four secondary windows, made once, hidden, and kept until the
// screen closes: the statement comment (asfpcomenta), the run's progress (asfpavance),
// the picture path (asfpRutaImagen) and the identification filter (asfpIdentifica).
#include "clases/forms/frmsimplenor.h"
#include "formas/statements/selection/SelectionFilters.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace statements {

// The comment: the user types at most 500 characters for formats 7, 11 and 23, else 250;
// a change of format moves that limit and cuts nothing (the cut of a picked format is the
// screen's), and a text the screen puts in is kept whole.
// "Continuar" writes characters 1 to 250 into ccomentari and 251 to 500 into ccomentar2 in
// one statement; a failed write is told and the window stays open with its text.
class asfpcomenta : public frmsimplenor {
    Q_OBJECT
public:
    explicit asfpcomenta(QWidget* parent = nullptr);
    // The stored comment read into the box: both parts for format 23, else the first;
    // the box keeps its text when the read fails.
    void loadStored(int format);
    void setLimit(int characters);
    int limit() const { return m_limit; }
    QString text() const;
    void setText(const QString& text);
    // "Continuar": true when the comment was written and the window hidden.
    bool save();
    std::function<void()> onHidden;

    QPlainTextEdit* Clseditbox1;
    QPushButton* Grabar1;

private:
    int m_limit = 250;
    QString m_held;   // the text as it stood before the user's last edit
};

// The progress of a run: the member's name, the bar and the percentage; "Cancelar" and
// Escape ask the run to stop.
class asfpavance : public frmsimplenor {
    Q_OBJECT
public:
    explicit asfpavance(QWidget* parent = nullptr);
    void showProgress(const QString& name, double percent);
    // What the run is doing now ("Enviando Mensaje....."), under the bar.
    void showStatus(const QString& text);
    bool cancelRequested() const { return m_cancel; }
    void clearCancel() { m_cancel = false; }
    void reset();

    QLabel *lblNombAsoc, *lblporcen, *lblEstado;
    QProgressBar* Xpprogressbar1;
    QPushButton* cmdCancelar;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool m_cancel = false;
};

// The picture's path, chosen through the file dialog.
class asfpRutaImagen : public frmsimplenor {
    Q_OBJECT
public:
    explicit asfpRutaImagen(QWidget* parent = nullptr);
    void choose();
    QString path() const;
    std::function<void()> onHidden;

    QLineEdit* TxtRutaFile;
    QPushButton *btnRutaImagen, *Grabar1;
};

// The identification filter: a range (from, to, or both) or a list of ids; the values
// are kept typed and the selection binds them.
class asfpIdentifica : public frmsimplenor {
    Q_OBJECT
public:
    explicit asfpIdentifica(QWidget* parent = nullptr);
    IdentificationFilter filter() const { return m_filter; }
    // "Continuar": the filter from the boxes; the window hides.
    void confirm();
    std::function<void(const IdentificationFilter&)> onConfirmed;

    QRadioButton *optRange, *optList;
    QLineEdit *txtIdentificacionInicial, *txtIdentificacionFinal;
    QPlainTextEdit* Edtrangoident;
    QPushButton* cmdsalir;

private:
    void optionChanged();
    IdentificationFilter m_filter;
};

}  // namespace statements
