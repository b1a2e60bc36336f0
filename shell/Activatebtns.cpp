/*
 * Switches the Btns object on when EnableBtnz is called; an unset reference does nothing.
 */
#include "shell/Activatebtns.h"

void Activatebtns::Describe(engine::ClassBuilder<Activatebtns>& c) {
    c.field("Btns", &Activatebtns::Btns).op("EnableBtnz", &Activatebtns::EnableBtnz);
}

void Activatebtns::EnableBtnz() {
    if (Btns) Btns->SetActive(true);
}
