// The printer ports LPT1..LPT4 and COM1..COM4. TOLVAR_LPTn / TOLVAR_COMn name a host file
// that output is appended to (never through a symbolic link: a port named by one is not
// ready), or, when the value begins with "|", a host command that the output is piped into.
// Unset: LPT1 pipes into lpr when it is on PATH; other ports are not ready, and opening them
// fails as a printer that is off would.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/environment.h"
#include "platform/file.h"

namespace tolvar {

class PrinterStream {
 public:
  virtual ~PrinterStream() = default;
  virtual bool Write(std::string_view data) = 0;
  // Ends the output; false when the device reported a failure.
  virtual bool Close() = 0;
  // The output goes into that very file (the same device and inode), which printing it
  // would feed without end.
  virtual bool WritesInto(const File& file) const = 0;
};

class Devices {
 public:
  explicit Devices(Environment env) : env_(std::move(env)) {}

  // `port` as the program holds it: "LPT1:", "LPT2", "com3:" (letter case and the colon
  // do not matter). Null when the port is not ready or unknown.
  std::unique_ptr<PrinterStream> OpenPrinter(std::string_view port) const;

 private:
  Environment env_;
};

}  // namespace tolvar
