#pragma once

#include <QtGlobal>

// Serial number of the calling thread, unique for the life of the process
// (thread ids and QThread addresses are reused after a thread ends).
quint64 vdbThreadSerial();
