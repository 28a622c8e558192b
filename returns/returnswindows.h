/*
 * Declares the call that registers the returns windows by name.
 */
#pragma once
void registerReturnsWindows();
