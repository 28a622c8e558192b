#pragma once
// Registers the school edition's own windows over the main edition's ones of
// the same name; called after registerMainEditionWindows().
void registerSchoolEditionWindows();
