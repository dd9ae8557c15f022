#!/usr/bin/env bash
# Makes the certificates of the local HTTPS test server. They are committed and valid
# from 2020 to 2075, so this runs again only when a certificate is added or changed:
#   test-ca        the CA the tests trust
#   other-ca       a CA nobody trusts
#   server         127.0.0.1 and localhost, signed by test-ca
#   wrong-host     wrong-host.invalid only, signed by test-ca
#   untrusted      127.0.0.1 and localhost, signed by other-ca
set -euo pipefail
cd "$(dirname "$0")"

start=20200101000000Z
end=20750101000000Z
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# openssl ca is the one command of OpenSSL 3.0 that takes an explicit start date.
sign() {
    local csr=$1 out=$2 extensions=$3 ca_cert=$4 ca_key=$5
    rm -rf "$work/db" && mkdir "$work/db" && touch "$work/db/index.txt"
    cat > "$work/ca.cnf" <<CNF
[ca]
default_ca = local
[local]
database = $work/db/index.txt
new_certs_dir = $work/db
rand_serial = yes
default_md = sha256
policy = anything
copy_extensions = none
unique_subject = no
[anything]
commonName = supplied
[ext]
$extensions
CNF
    local issuer=(-cert "$ca_cert" -keyfile "$ca_key")
    if [ "$ca_cert" = self ]; then
        issuer=(-selfsign -keyfile "$ca_key")
    fi
    openssl ca -batch -notext -config "$work/ca.cnf" -extensions ext -startdate "$start" -enddate "$end" \
        "${issuer[@]}" -in "$csr" -out "$out" 2>/dev/null
}

request() {
    local name=$1 subject=$2
    openssl req -new -newkey rsa:2048 -nodes -sha256 -subj "/CN=$subject" -keyout "$name.key" \
        -out "$work/$name.csr" 2>/dev/null
}

make_ca() {
    local name=$1 subject=$2
    request "$name" "$subject"
    sign "$work/$name.csr" "$name.pem" \
        "basicConstraints=critical,CA:TRUE
keyUsage=critical,keyCertSign,cRLSign
subjectKeyIdentifier=hash" self "$name.key"
}

make_server() {
    local name=$1 ca=$2 alt_names=$3
    request "$name" "Tarvel test server"
    sign "$work/$name.csr" "$name.pem" \
        "basicConstraints=critical,CA:FALSE
keyUsage=critical,digitalSignature,keyEncipherment
extendedKeyUsage=serverAuth
authorityKeyIdentifier=keyid
subjectAltName=$alt_names" "$ca.pem" "$ca.key"
}

make_ca test-ca "Tarvel test CA"
make_ca other-ca "Tarvel untrusted test CA"
make_server server test-ca "IP:127.0.0.1,DNS:localhost"
make_server wrong-host test-ca "DNS:wrong-host.invalid"
make_server untrusted other-ca "IP:127.0.0.1,DNS:localhost"
# The tests never sign anything, so the CA keys are not kept.
rm -f test-ca.key other-ca.key
