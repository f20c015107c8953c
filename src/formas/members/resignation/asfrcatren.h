#pragma once
// The resignation letters: addressed to every resigned member or to one, in one of two
// formats, from the sender typed (kept in aspacartas between uses), either printed
// through a report layout or merged in the word processor from the data file datos.txt.
#include "ResignationLetters.h"

#include "clases/forms/frmformsimple.h"
#include "db/Cursor.h"

class QPushButton;
class botonimpresora;
class cmbingrsql;
class optiongroupqx;
class txtfechas;
class txttexcarc;

class asfrcatren : public frmformsimple {
    Q_OBJECT
public:
    explicit asfrcatren(QWidget* parent = nullptr);

    // The print button and the word-processor button; true when letters were produced.
    bool printLetters();
    bool mergeLetters();

    static QString noMembersMessage();

protected:
    bool init() override;

private:
    void optionValid();
    members::resignation::LetterValues values() const;
    void storeSender(const members::resignation::LetterValues& v);
    bool zones(members::resignation::ZoneNames* out);

    optiongroupqx* Optiongroup1 = nullptr;
    cmbingrsql* cmbasociado = nullptr;
    txttexcarc* txtnombrede = nullptr;
    txttexcarc* txtpuesto = nullptr;
    txttexcarc* txtfechaemi = nullptr;
    txttexcarc* txtsesion = nullptr;
    txtfechas* txtfechas1 = nullptr;
    txtfechas* txtfechas2 = nullptr;
    cmbingrsql* cmbformatren = nullptr;
    botonimpresora* Botonimpresora1 = nullptr;
    QPushButton* Command1 = nullptr;

    Cursor Cur_Param0191, Cur_Renuncias0191, Cur_Carta_0191;
    bool m_senderStored = false;   // vpbn_tienedat0191
};
