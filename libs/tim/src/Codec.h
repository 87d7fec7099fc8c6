#pragma once
// JSON form of messages and elements, on the wire and in the local store.

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

#include "RowArena.h"
#include "TimTypes.h"

namespace tim {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// local: also write what only this machine knows (local paths).
void writeElem(Writer& w, const Elem& e, bool local);
void writeElems(Writer& w, const std::vector<ElemPtr>& elems, bool local);
// local: the elements come from this machine's store and may name local
// files; elements from the network never do.
std::vector<ElemPtr> readElems(const rapidjson::Value& v, bool local);
std::string elemsToJson(const std::vector<ElemPtr>& elems, bool local);
// arena, when given, holds a plain text element.
std::vector<ElemPtr> elemsFromJson(const char* text, size_t size, bool local,
                                   RowArena* arena = nullptr);

// A member with a text value of any bytes.
void writeText(Writer& w, const char* key, const std::string& value);

// Reading helpers that tolerate missing or mistyped members.
std::string str(const rapidjson::Value& v, const char* key);
int64_t num(const rapidjson::Value& v, const char* key);
// 64-bit numbers travel as decimal text (JavaScript numbers hold 53 bits).
uint64_t u64(const rapidjson::Value& v, const char* key);

std::string base64Encode(const std::string& bytes);
std::string base64Decode(const std::string& text);

}  // namespace tim
