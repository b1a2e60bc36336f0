#pragma once
// The driver's own output: whole lines on standard output, each written in one piece after
// whatever was buffered, so that log lines on standard error never land inside one.

#include <string>

void printLine(const std::string& line);
