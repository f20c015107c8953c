#pragma once
// asfpmensaj ("Mensajes por trámites de cobro"): the member's notes of collection
// procedures still in force, opened by the inquiry's search when the chosen member has
// some, with the member id, the member's name and true. grdMensajes lists them newest
// first (date, procedure kind, text, user, expiry); "Salir" (cmdSalir) closes. Nothing
// is handed back.
#include "db/Cursor.h"

#include "clases/forms/frmformsimple.h"

class CursorGrid;
class QLabel;
class QPushButton;

namespace inquiry::views {

class asfpmensaj : public frmformsimple {
    Q_OBJECT
public:
    explicit asfpmensaj(QWidget* parent = nullptr);
    const Cursor& notes() const { return m_notes; }

protected:
    bool load() override;

private:
    Cursor m_notes;
    QLabel* m_head = nullptr;
    CursorGrid* m_grid = nullptr;
    QPushButton* m_exit = nullptr;
};

}  // namespace inquiry::views
