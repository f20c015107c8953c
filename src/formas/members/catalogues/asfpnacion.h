#pragma once
// Nationalities: the countries of members and of their family members and beneficiaries
// (asnacional), a form set holding one plain screen with a private set of cursors. Each
// country has its name, demonym, flag picture, the matching country of origin for INS
// (asNaciona1) and the mark of the installation's default country.
//
// Controls (objectName: what it holds), beside the code and name boxes:
//   txtcbanderana   cbanderana, the flag picture's path, always read-only; set only by
//                   the picker (relative to the installation's flag folder when the file
//                   lies in it)
//   txtcsufijonac   csufijonac, the demonym
//   chkpaispredet   paispredet, "País Predeterminado"
//   cmbccodigo      ccodigo, the country of origin (cDescripci shown); a new country
//                   keeps the one shown before
//   cmdbandera      opens the picture chooser in the flag folder (gecompania.crutabande)
//   imgbandera      the flag, stretched to its frame
//
// The default mark moves in one commit: ticking the box while another country is the
// default asks whether to change it (No clears the box); the save of a country marked as
// the default clears every other mark inside its own transaction, so a cancelled edit or
// a failed save leaves the old default as it was.
#include "clases/forms/CatalogueScreen.h"

class QLabel;
class QPushButton;
class checkboxqx;
class cmbingrsql;
class txttexcarc;

class asfpnacion : public CatalogueScreen {
    Q_OBJECT
public:
    explicit asfpnacion(QWidget* parent = nullptr);

    // The installation's folder of flag pictures, read when the screen opens.
    QString flagFolder() const { return m_flagFolder; }
    // Runs the flag picker as its button does.
    void pickFlag();

    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    bool met_validsalvar() override;
    bool met_procpossalv(MaintenanceAction a) override;

protected:
    bool load() override;

private:
    void defaultToggled();
    void showFlag();

    txttexcarc* m_flagPath = nullptr;
    checkboxqx* m_default = nullptr;
    cmbingrsql* m_origin = nullptr;
    QPushButton* m_picker = nullptr;
    QLabel* m_picture = nullptr;
    QString m_flagFolder;
};
