#pragma once
// Registers the monthly report window.
void registerAct169Windows();
