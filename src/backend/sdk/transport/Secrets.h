#pragma once

#include <string>

namespace NimbCore {

// Makes a line about a request fit for the log: hides the query values "client_secret" and "code", the JSON
// text of "client_secret", and every JSON text whose key ends in "token". It works on broken JSON too.
std::string MaskSecrets(std::string line);

}  // namespace NimbCore
