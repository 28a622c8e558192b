/*
 * Declares the call that registers the bill adjustment window by name.
 */
#pragma once
void registerAdjustmentWindows();
