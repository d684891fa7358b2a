package torvane.bridge;

import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;

// The game's side of a Java interface: every call of the proxy goes to the native method, which the
// bridge binds with RegisterNatives. The id names the game's receiver; a call for an id the game has
// let go of is dropped there.
public final class NativeHandler implements InvocationHandler {
    private final long id;

    private NativeHandler(long id) { this.id = id; }

    public static Object create(Class<?> iface, long id) {
        ClassLoader loader =
            iface.getClassLoader() != null ? iface.getClassLoader() : NativeHandler.class.getClassLoader();
        return Proxy.newProxyInstance(loader, new Class<?>[] {iface}, new NativeHandler(id));
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] args) {
        if (method.getDeclaringClass() == Object.class) {
            switch (method.getName()) {
                case "equals":
                    return proxy == args[0];
                case "hashCode":
                    return System.identityHashCode(proxy);
                default:
                    return "NativeHandler#" + id;
            }
        }
        invokeNative(id, method.getName(), args == null ? new Object[0] : args);
        return null;
    }

    private static native void invokeNative(long id, String method, Object[] args);
}
