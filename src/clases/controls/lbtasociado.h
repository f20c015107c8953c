#pragma once
// The label with the installation's word for a member: prp_numtitulo 1 the singular
// (vpbc_asociado), 2 the plural (vpbc_asociados), 3 the singular word alone, to follow a
// caption such as "Código de la Condición del ", 4 the heading of a member's data ("Datos
// del Asociado"), 5 the title of a member inquiry ("Consulta de Asociados").
#include "lbtetiquet.h"

class lbtasociado : public lbtetiquet {
    Q_OBJECT
    Q_PROPERTY(int prp_numtitulo READ numtitulo WRITE setNumtitulo)
public:
    explicit lbtasociado(QWidget* parent = nullptr);
    int numtitulo() const { return m_variant; }
    void setNumtitulo(int variant);
    // Shows the word again (after the member parameters changed it).
    void refresh();

private:
    int m_variant = 1;
};
