#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sio/Message.h"

namespace sio::json {

// Compact JSON of a message. With attachments, binary values are moved there and
// written as socket.io placeholders; without, as {"_binary":<byte count>}.
std::string write(const Message& message, std::vector<std::string>* attachments);
// nullopt for text that is not one whole JSON value (or nests too deeply).
std::optional<Message> parse(const char* text, std::size_t length);
// Replaces placeholders with their attachments; false for a number out of range.
bool fillPlaceholders(Message& message, const std::vector<std::string>& attachments);

}  // namespace sio::json
