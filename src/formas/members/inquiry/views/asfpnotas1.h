#pragma once
// asfpnotas1 ("Editor de Mensajes"): the member's notes, opened by the member inquiry's
// option button with the member id. grdMensajes lists all of them newest first; under it
// the procedure kind (cboTramite, from crtipaccge), the text (txtMensaje) and "Agregar"
// (cmdAgregar) add a note dated the working day under the user's code. "Salir" closes.
#include "db/Cursor.h"

#include "clases/forms/frmformsimple.h"

class CursorGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace inquiry::views {

class asfpnotas1 : public frmformsimple {
    Q_OBJECT
public:
    explicit asfpnotas1(QWidget* parent = nullptr);
    const Cursor& notes() const { return m_notes; }
    // Adds the note typed; false (with its message shown) when refused.
    bool addNote();

protected:
    bool load() override;

private:
    bool readNotes();
    bool fail(const QString& ours);

    QString m_member;
    Cursor m_notes;
    QLabel* m_head = nullptr;
    CursorGrid* m_grid = nullptr;
    QComboBox* m_kind = nullptr;
    QLineEdit* m_text = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_exit = nullptr;
};

}  // namespace inquiry::views
