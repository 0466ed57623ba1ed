#pragma once

namespace store {

/**
 * NumValue() of a text given as UTF-8 bytes, as the database hands stored texts over: the same double for every
 * text, read without building a QString for the plain decimals that stored amounts are.
 */
double numValueOfUtf8(const char* text, int bytes);

} // namespace store
