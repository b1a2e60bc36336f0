#pragma once
// A headless run's own output (the driver's, autoplay's): whole lines on standard output, each written in one
// piece after whatever was buffered, so that log lines on standard error never land inside one.

#include <string>

void printLine(const std::string& line);
