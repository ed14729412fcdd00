# Generates the TLS material of the loopback test servers into OUT_DIR:
#   ca.pem                         the test CA the tests trust
#   server.pem, server.key         a server certificate for localhost and 127.0.0.1 signed by it
#   untrusted-server.{pem,key}     the same names signed by a second CA that nobody trusts
#   wrong-name-server.{pem,key}    signed by the test CA, but for another host name only
# Keys are throw-away P-256 keys made on the build machine; nothing here is a real credential.
file(MAKE_DIRECTORY "${OUT_DIR}")

function(run)
  execute_process(COMMAND "${OPENSSL}" ${ARGN} WORKING_DIRECTORY "${OUT_DIR}"
                  OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "openssl ${ARGN} failed: ${err}")
  endif()
endfunction()

function(make_ca name cn)
  run(req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 3650
      -keyout ${name}.key -out ${name}.pem -subj "/CN=${cn}"
      -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign")
endfunction()

function(make_server name ca serial cn alt_names)
  file(WRITE "${OUT_DIR}/${name}.ext"
       "subjectAltName=${alt_names}\n"
       "basicConstraints=critical,CA:FALSE\n"
       "keyUsage=critical,digitalSignature\n"
       "extendedKeyUsage=serverAuth\n")
  run(req -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes
      -keyout ${name}.key -out ${name}.csr -subj "/CN=${cn}")
  run(x509 -req -in ${name}.csr -CA ${ca}.pem -CAkey ${ca}.key -set_serial ${serial} -days 3650
      -extfile ${name}.ext -out ${name}.pem)
  file(REMOVE "${OUT_DIR}/${name}.csr" "${OUT_DIR}/${name}.ext")
endfunction()

make_ca(ca "Mahjong Test CA")
make_server(server ca 2 localhost "DNS:localhost,IP:127.0.0.1")
make_ca(untrusted-ca "Mahjong Untrusted Test CA")
make_server(untrusted-server untrusted-ca 2 localhost "DNS:localhost,IP:127.0.0.1")
make_server(wrong-name-server ca 3 wrong-name.invalid "DNS:wrong-name.invalid")
