#pragma once
// The tokens a JackSpot can show: a crime scene, Jack's trail, a found clue.
#include <optional>
#include <string>
#include <string_view>

namespace nt::game {

enum class TokenType { Crime, Jack, Clue };

inline std::string tokenName(TokenType t) {
  switch (t) {
    case TokenType::Crime: return "crime";
    case TokenType::Jack: return "jack";
    case TokenType::Clue: return "clue";
  }
  return "jack";
}

inline std::optional<TokenType> parseToken(std::string_view text) {
  if (text == "crime") return TokenType::Crime;
  if (text == "jack") return TokenType::Jack;
  if (text == "clue") return TokenType::Clue;
  return std::nullopt;
}

}  // namespace nt::game
