/*
 * Checks a client's sync push and decides, for each stored record, who may overwrite it and what
 * each member is sent about it. parsePush splits the pushed operations into well-formed ones, kept
 * with their original positions in opIndex, and malformed ones that carry a reason. It refuses the
 * whole message only for a bad reqId or an empty or oversized list. writeRefusal then weighs a
 * parsed operation against the stored record, and changeFor turns a stored record into what a
 * given viewer receives.
 */
#include "sync_rules.hpp"

#include <array>

namespace vorlin::sync {

namespace {
constexpr std::array<std::string_view, 9> kKinds{"person",  "workstream", "board",    "card", "sprint",
                                                 "roadmap", "note",       "todoList", "todo"};
constexpr std::size_t kMaxIdLength = 200;

bool alwaysPrivate(std::string_view kind) { return kind == "todo" || kind == "todoList"; }
}  // namespace

bool isKnownKind(std::string_view kind) {
  for (auto k : kKinds)
    if (k == kind) return true;
  return false;
}

Result<Push> parsePush(const json::object& message) {
  Push push;
  auto reqId = getString(message, "reqId");
  if (!reqId || reqId->empty() || reqId->size() > kMaxIdLength)
    return fail(400, "bad_request", "Richiesta di sincronizzazione senza reqId valido.");
  push.reqId = *reqId;
  const json::array* ops = getArray(message, "ops");
  if (!ops || ops->empty()) return fail(400, "bad_request", "Nessuna modifica da salvare.");
  if (ops->size() > kMaxOpsPerPush) return fail(413, "too_many_ops", "Troppe modifiche in un solo invio (max 500).");

  // Each op is checked on its own, and a bad one goes to malformed while the loop continues: for
  // three ops with the second invalid, ops holds entries 0 and 2 and opIndex is {0, 2}.
  for (std::size_t i = 0; i < ops->size(); ++i) {
    Rejection bad{i, "", "", ""};
    const auto& v = (*ops)[i];
    if (!v.is_object()) {
      bad.reason = "Modifica non valida.";
      push.malformed.push_back(bad);
      continue;
    }
    const auto& op = v.get_object();
    auto kind = getString(op, "kind");
    auto id = getString(op, "id");
    bad.kind = kind.value_or("");
    bad.id = id.value_or("");
    if (!kind || !isKnownKind(*kind)) {
      bad.reason = "Tipo di record sconosciuto.";
    } else if (!id || id->empty() || id->size() > kMaxIdLength) {
      bad.reason = "Identificativo mancante o non valido.";
    } else if (auto d = op.find("deleted"); d != op.end() && !d->value().is_bool() && !d->value().is_null()) {
      bad.reason = "Il campo deleted deve essere booleano.";
    }
    if (!bad.reason.empty()) {
      push.malformed.push_back(bad);
      continue;
    }
    IncomingOp in{*kind, *id, std::nullopt, alwaysPrivate(*kind)};
    // Unless deleted is true, the op must carry data; a deletion leaves in.data empty.
    bool deleted = getBool(op, "deleted").value_or(false);
    if (!deleted) {
      const json::object* data = getObject(op, "data");
      if (!data) {
        bad.reason = "Dati del record mancanti.";
        push.malformed.push_back(bad);
        continue;
      }
      if (auto dataId = data->find("id"); dataId != data->end() && dataId->value() != json::value(*id)) {
        bad.reason = "L’identificativo dei dati non corrisponde.";
        push.malformed.push_back(bad);
        continue;
      }
      // The id is written into the stored copy so the data always names its own record, even when
      // the client left the id out.
      json::object copy = *data;
      copy["id"] = *id;
      // isMe belongs to each device's own view of the people, never to the shared record.
      if (*kind == "person") copy.erase("isMe");
      if (*kind == "note") in.isPrivate = getBool(copy, "private").value_or(false);
      in.data = json::serialize(copy);
    }
    push.ops.push_back(std::move(in));
    push.opIndex.push_back(i);
  }
  return push;
}

std::optional<std::string> writeRefusal(const std::optional<StoredRecord>& existing, const std::string& userId,
                                        const IncomingOp& op) {
  // A new record, or one the writer already owns, is never refused; refusals apply only to another
  // member's record.
  if (!existing || existing->ownerId == userId) return std::nullopt;
  if (existing->isPrivate) return "Record privato di un altro membro.";
  // A member may edit another member's shared record, but an edit that marks it private is
  // refused.
  if (op.data && op.isPrivate) return "Solo l’autore può rendere privata una nota.";
  return std::nullopt;
}

std::optional<json::object> changeFor(const StoredRecord& record, const std::string& viewerId) {
  bool visible = !record.isPrivate || record.ownerId == viewerId;
  if (visible && record.data) {
    json::object op{{"kind", record.kind}, {"id", record.id}};
    boost::system::error_code ec;
    auto data = json::parse(*record.data, ec);
    // Stored data that no longer parses as an object sends nothing for this record.
    if (ec || !data.is_object()) return std::nullopt;
    op["data"] = std::move(data);
    return op;
  }
  // A record this member once saw and may no longer see must disappear from its copy; one it
  // never saw stays unknown to it, down to its id.
  if (visible || record.everShared) return json::object{{"kind", record.kind}, {"id", record.id}, {"deleted", true}};
  return std::nullopt;
}

}  // namespace vorlin::sync
