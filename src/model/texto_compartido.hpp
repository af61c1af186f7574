// An immutable text shared by every copy: a credit line repeats across the whole level order
// (a handful of distinct lines over thousands of entries), so a stored order of ten thousand
// entries holds those few texts once instead of one allocation per line.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_set>

namespace pictolex {

class TextoCompartido {
 public:
  TextoCompartido() = default;
  TextoCompartido(std::string texto)  // NOLINT(google-explicit-constructor): a text in its place
      : texto_(texto.empty() ? nullptr : std::make_shared<const std::string>(std::move(texto))) {}
  TextoCompartido(const char* texto) : TextoCompartido(std::string(texto)) {}       // NOLINT
  TextoCompartido(std::string_view texto) : TextoCompartido(std::string(texto)) {}  // NOLINT

  [[nodiscard]] const std::string& str() const { return texto_ ? *texto_ : vacio(); }
  operator const std::string&() const { return str(); }  // NOLINT: read as the text it holds
  [[nodiscard]] std::string_view view() const { return str(); }
  [[nodiscard]] bool empty() const { return str().empty(); }
  [[nodiscard]] std::size_t size() const { return str().size(); }
  // Whether the two share one stored text (copies of one another, or made by one Textos).
  [[nodiscard]] bool mismo_bloque(const TextoCompartido& otro) const {
    return texto_ == otro.texto_;
  }

  friend bool operator==(const TextoCompartido& a, const TextoCompartido& b) {
    return a.texto_ == b.texto_ || a.str() == b.str();
  }
  friend bool operator==(const TextoCompartido& a, const std::string& b) { return a.str() == b; }
  friend bool operator==(const TextoCompartido& a, std::string_view b) { return a.str() == b; }
  friend bool operator==(const TextoCompartido& a, const char* b) { return a.str() == b; }
  friend std::ostream& operator<<(std::ostream& os, const TextoCompartido& t) {
    return os << t.str();
  }

 private:
  static const std::string& vacio() {
    static const std::string kVacio;
    return kVacio;
  }
  std::shared_ptr<const std::string> texto_;
};

// Hands out one TextoCompartido per distinct text: a reader of many repeated texts keeps one
// of these for the whole read, so each distinct text is stored once.
class Textos {
 public:
  // The one kept for `texto`, if there is one.
  [[nodiscard]] const TextoCompartido* buscar(std::string_view texto) const {
    const auto it = vistos_.find(texto);
    return it == vistos_.end() ? nullptr : &*it;
  }
  [[nodiscard]] TextoCompartido de(std::string_view texto) {
    if (const auto it = vistos_.find(texto); it != vistos_.end()) return *it;
    return *vistos_.emplace(std::string(texto)).first;
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    std::size_t operator()(const TextoCompartido& t) const { return (*this)(t.view()); }
  };
  struct Igual {
    using is_transparent = void;
    bool operator()(const TextoCompartido& a, const TextoCompartido& b) const { return a == b; }
    bool operator()(std::string_view a, const TextoCompartido& b) const { return b == a; }
    bool operator()(const TextoCompartido& a, std::string_view b) const { return a == b; }
  };
  std::unordered_set<TextoCompartido, Hash, Igual> vistos_;
};

}  // namespace pictolex
