# Shared by scripts/run and scripts/test: Debian packages, the build, and a
# private MariaDB server that needs no systemd.

# What building the programs needs.
BAUPAKETE=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools
  unixodbc-dev libxlsxwriter-dev liborcus-dev libzip-dev
  libsodium-dev zlib1g-dev libxml2-dev libmariadb-dev libssl-dev
)
# What running them needs besides: the database server and its drivers, Qt's
# German texts, and the fonts that give Arial and Times New Roman, which every
# print names, their metrics.
LAUFPAKETE=(
  libqt6sql6-mysql qt6-translations-l10n
  mariadb-server mariadb-client unixodbc odbc-mariadb
  fonts-liberation2 fonts-dejavu-core
)
PAKETE=("${BAUPAKETE[@]}" "${LAUFPAKETE[@]}")
# What only the tests and benchmarks need: scripts/test and scripts/bench add it.
# openssl makes the certificates of their TLS server.
TESTPAKETE=(libbenchmark-dev poppler-utils openssl locales)
# The programs the benchmarks hold our figures against: scripts/bench adds it.
BENCHPAKETE=(unrtf libxml2-utils)

# fehlende_pakete <paket...>: those of them that are not installed.
fehlende_pakete() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

als_root=()
[ "$(id -u)" -ne 0 ] && als_root=(sudo)
paketlisten_geladen=

# installiere_fehlende [paket...]: those of the named packages (default: all
# of PAKETE) that are missing.
installiere_fehlende() {
  local gewuenscht=("$@") fehlend
  [ $# -eq 0 ] && gewuenscht=("${PAKETE[@]}")
  mapfile -t fehlend < <(fehlende_pakete "${gewuenscht[@]}")
  [ ${#fehlend[@]} -eq 0 ] && return 0
  echo "Installiere die fehlenden Debian-Pakete (das dauert beim ersten Mal einige Minuten):"
  echo "  ${fehlend[*]}"
  if [ -z "$paketlisten_geladen" ]; then
    "${als_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    paketlisten_geladen=1
  fi
  # One line per package as it is unpacked and set up: the user sees it move.
  # Recommended packages would double what is fetched and unpacked; what the
  # programs need is named above.
  "${als_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${fehlend[@]}" \
    | { grep --line-buffered -E '^(Unpacking|Setting up|Entpacken|Einrichten)' || true; }
}

# The German locale, which a bank's desktops run under: the tests write files
# under it (the C library's printf then writes "1234,5").
deutsches_gebietsschema() {
  locale -a 2>/dev/null | grep -qix 'de_DE.utf8' && return 0
  "${als_root[@]}" sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -qx 'de_DE.UTF-8 UTF-8' /etc/locale.gen \
    || echo 'de_DE.UTF-8 UTF-8' | "${als_root[@]}" tee -a /etc/locale.gen >/dev/null
  "${als_root[@]}" locale-gen >/dev/null
}

# baue <ordner> [-DOPTION=WERT...] [target...]: everything, or only the named
# targets; -D arguments go to the configuration. Ninja prints its
# [done/total] count as it goes.
baue() {
  local ordner=$1; shift
  local optionen=() ziele=() a
  for a in "$@"; do
    case "$a" in -D*) optionen+=("$a") ;; *) ziele+=("$a") ;; esac
  done
  cmake -S "$WURZEL" -B "$ordner" -G Ninja -DCMAKE_BUILD_TYPE=Release "${optionen[@]}" >/dev/null
  [ ${#ziele[@]} -gt 0 ] && ziele=(--target "${ziele[@]}")
  cmake --build "$ordner" -j "$(nproc)" "${ziele[@]}"
}

# The folder of the cluster that scripts/cluster runs.
clusterordner() { echo "${DOMARO_CLUSTER:-${XDG_DATA_HOME:-$HOME/.local/share}/domaro/cluster}"; }

freier_port() {
  local p
  for p in $(seq 33071 33170); do
    if ! ss -Htln "sport = :$p" 2>/dev/null | grep -q .; then echo "$p"; return 0; fi
  done
  return 1
}

mariadbd_pfad() { command -v mariadbd || echo /usr/sbin/mariadbd; }

# mariadb_einrichten <ordner> <port> [extra my.cnf lines]
mariadb_einrichten() {
  local ordner=$1 port=$2 extra=${3:-}
  mkdir -p "$ordner/daten" "$ordner/tmp"
  {
    echo "[mysqld]"
    echo "datadir=$ordner/daten"
    # A starting server deletes every "#sql…" file in its tmpdir: with /tmp
    # shared, it would take the temporary tables of servers running beside it.
    echo "tmpdir=$ordner/tmp"
    echo "socket=$ordner/mysqld.sock"
    echo "pid-file=$ordner/mysqld.pid"
    echo "log-error=$ordner/mysqld.log"
    echo "port=$port"
    echo "bind-address=127.0.0.1"
    echo "skip-log-bin"
    echo "skip-name-resolve"
    echo "lower_case_table_names=1"
    echo "character-set-server=utf8mb4"
    echo "collation-server=utf8mb4_german2_ci"
    [ "$(id -u)" -eq 0 ] && echo "user=root"
    [ -n "$extra" ] && printf '%s\n' "$extra"
    echo "[client]"
    echo "socket=$ordner/mysqld.sock"
  } > "$ordner/my.cnf"
  # --force: a fresh machine often cannot resolve its own host name; the server
  # runs with skip-name-resolve, so the install needs no name lookup either.
  mariadb-install-db --defaults-file="$ordner/my.cnf" --auth-root-authentication-method=normal \
    --skip-test-db --force >"$ordner/install.log" 2>&1 || { cat "$ordner/install.log"; return 1; }
}

# tls_server_einrichten <ordner> <port> [extra my.cnf lines]: a private server
# that takes only encrypted connections (require_secure_transport), on
# 127.0.0.1 and 127.0.0.2, with certificates made here by openssl in
# <ordner>/zertifikate: a CA of its own (ca.pem), the server's certificate
# for 127.0.0.1 and localhost (server.pem) and a client certificate
# (client.pem, client-key.pem), all signed by it. The server shows
# aktiv.pem, a copy of server.pem; the tests show it the others in turn
# (FLUSH SSL): fremd.pem (signed by another CA), abgelaufen.pem and
# bald.pem (valid for ten more days). 127.0.0.2 is not in any of them.
tls_server_einrichten() {
  local ordner=$1 port=$2 extra=${3:-} z=$1/zertifikate
  mkdir -p "$z"
  (
    cd "$z"
    local ec=(-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)
    openssl req -x509 "${ec[@]}" -keyout ca-key.pem -out ca.pem -days 3650 -subj "/O=Domaro/CN=Domaro Test-CA"
    openssl req -x509 "${ec[@]}" -keyout fremd-ca-key.pem -out fremd-ca.pem -days 3650 -subj "/CN=Fremde Stelle"
    openssl req "${ec[@]}" -keyout server-key.pem -out server.csr -subj "/O=Domaro/CN=localhost"
    openssl req "${ec[@]}" -keyout client-key.pem -out client.csr -subj "/O=Domaro/CN=domaro-test"
    printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\n' > server.ext
    printf 'extendedKeyUsage=clientAuth\n' > client.ext
    local signiert=(-req -CAcreateserial -extfile server.ext -in server.csr)
    openssl x509 "${signiert[@]}" -CA ca.pem -CAkey ca-key.pem -days 365 -out server.pem
    openssl x509 "${signiert[@]}" -CA fremd-ca.pem -CAkey fremd-ca-key.pem -days 365 -out fremd.pem
    openssl x509 "${signiert[@]}" -CA ca.pem -CAkey ca-key.pem -days -1 -out abgelaufen.pem
    openssl x509 "${signiert[@]}" -CA ca.pem -CAkey ca-key.pem -days 10 -out bald.pem
    openssl x509 -req -CAcreateserial -extfile client.ext -in client.csr -CA ca.pem -CAkey ca-key.pem \
      -days 365 -out client.pem
    cp server.pem aktiv.pem
    chmod 600 ./*key.pem
  ) >"$ordner/openssl.log" 2>&1 || { cat "$ordner/openssl.log"; return 1; }
  mariadb_einrichten "$ordner" "$port" "bind-address=127.0.0.1,127.0.0.2
ssl_ca=$z/ca.pem
ssl_cert=$z/aktiv.pem
ssl_key=$z/server-key.pem
require_secure_transport=ON
$extra"
}

mariadb_laeuft() { mariadb --defaults-file="$1/my.cnf" -uroot -e "SELECT 1" >/dev/null 2>&1; }

# mariadb_starten <ordner>: starts the server unless it runs. When its port
# was taken meanwhile (by another program, or a server that started in the
# moment between choosing the port and starting), it moves to a free one;
# port= in its my.cnf tells callers which.
mariadb_starten() {
  local ordner=$1 versuch
  mariadb_laeuft "$ordner" && return 0
  for versuch in 1 2 3; do
    local bisher=0
    [ -f "$ordner/mysqld.log" ] && bisher=$(stat -c %s "$ordner/mysqld.log")
    mariadb_starten_einmal "$ordner" && return 0
    tail -c +"$((bisher + 1))" "$ordner/mysqld.log" 2>/dev/null | grep -q "Address already in use" || break
    local neu
    neu=$(freier_port) || break
    echo "Port $(sed -n 's/^port=//p' "$ordner/my.cnf") ist belegt; der Datenbankserver nimmt Port $neu."
    sed -i "s/^port=.*/port=$neu/" "$ordner/my.cnf"
  done
  echo "Der MariaDB-Server in $ordner startet nicht:" >&2
  tail -20 "$ordner/mysqld.log" >&2
  return 1
}

# mariadb_starten_einmal <ordner> [mariadbd options...]
mariadb_starten_einmal() {
  local ordner=$1 i pid
  # The server outlives this script: it must not inherit its open files
  # (a lock a caller holds, a pipe a caller waits on).
  (
    for fd in /proc/$BASHPID/fd/*; do
      fd=${fd##*/}
      [ "$fd" -gt 2 ] && eval "exec $fd>&-"
    done 2>/dev/null
    exec "$(mariadbd_pfad)" --defaults-file="$ordner/my.cnf" "${@:2}" </dev/null >/dev/null 2>&1
  ) &
  pid=$!
  for i in $(seq 1 100); do
    mariadb_laeuft "$ordner" && return 0
    kill -0 "$pid" 2>/dev/null || return 1  # it gave up
    sleep 0.1
  done
  return 1
}

mariadb_stoppen() {
  local ordner=$1 i
  [ -f "$ordner/my.cnf" ] || return 0
  mariadb --defaults-file="$ordner/my.cnf" -uroot -e SHUTDOWN >/dev/null 2>&1 || return 0
  for i in $(seq 1 100); do
    [ -e "$ordner/mysqld.pid" ] || return 0
    sleep 0.1
  done
}
