#pragma once
// The meeting-call letter screen: the addressee (looked up by display name, else the
// member search), the sender, places, subject, date, time, department, telephone,
// session, author and post; printed through the layout asrecarta1 or merged into the
// template "planCarta1.dot" with the data file "Datos.txt". Either output keeps the
// entered values in the letters row.
#include "MeetingLetters.h"

#include "clases/forms/frmsimplenor.h"

class QLabel;
class QLineEdit;
class QPushButton;
class cmdsalirforma;
class txtfechas;

namespace members::listing {

class asfrcarta1 : public frmsimplenor {
    Q_OBJECT
public:
    explicit asfrcarta1(QWidget* parent = nullptr);

    int mode() const { return m_mode; }
    LetterFields fields() const;
    // The two outputs; true when the letter went out and its row was kept.
    bool printLetter();
    bool mergeLetter();
    // The addressee's check when the user leaves "Para:".
    void checkAddressee();
    void searchAddressee();

private:
    QLineEdit* line(const char* name, int length);
    bool keep(const LetterFields& f);
    void publish(const QStringList& values);

    int m_mode = 2;
    QLineEdit *txtpara, *txtde, *txtlugar, *txtotro, *txtasunto, *txtdepto, *txttelefono, *txthora, *txtsesion, *txthecho,
        *txtpuesto;
    txtfechas* txtfecha;
    QLabel* lblLugar;
    QPushButton *Grabar1, *Command1, *cmdbusqueda;
    cmdsalirforma* Cmdsalirforma1;
};

}  // namespace members::listing
